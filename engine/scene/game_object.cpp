/*
 * Keeps the object tree: each object is owned by its parent's child list or, at the top, by its
 * scene's root list, and owns its own children and components. Moves go through detach and attach,
 * which pass that ownership on and update the parent, scene and active flags of the moved subtree.
 * State is settled first and the runner's refresh called last, so component callbacks see a
 * finished tree. cloneTree builds a separate copy and delivers no callbacks itself.
 */
#include "engine/scene/game_object.h"

#include "engine/core/engine.h"
#include "engine/scene/component_runner.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <typeinfo>
#include <stdexcept>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("layer must be from 0 to 31");
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // The flags of the whole subtree are updated before any callback runs, so no callback sees a
    // half-changed hierarchy.
    updateActiveInHierarchy();
    engine_->components().refreshTree(*this);
}

void GameObject::updateActiveInHierarchy() {
    // Reads the parent's cached flag, so parents must be updated before their children. An object
    // with activeSelf_ true under an inactive parent comes out inactive.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) {
        child->updateActiveInHierarchy();
    }
}

bool GameObject::isSelfOrAncestorOf(const GameObject& other) const {
    for (const GameObject* o = &other; o; o = o->parent_) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Without this test a move under a descendant would make a cycle cut off from the scene. The
    // object itself counts too.
    if (parent && isSelfOrAncestorOf(*parent)) {
        throw std::invalid_argument("cannot parent an object under itself or its own child");
    }
    // The world pose is read while the old parent is still linked, because detach clears that
    // link.
    const Vector3 position = transform_.position();
    const Quaternion rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    // Without a new parent the object becomes a root of its present scene; with one it moves to
    // the parent's scene.
    Scene& target = parent ? *parent->scene_ : *scene_;
    attach(detach(), parent, target);
    if (worldPositionStays) {
        transform_.setPositionAndRotation(position, rotation);
        const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3(1.0f);
        Vector3 local = transform_.localScale();
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the
            // parent's scale is 0 no local value could restore it, so the axis keeps its current
            // one.
            if (parentScale[axis] != 0.0f) {
                local[axis] = scale[axis] / parentScale[axis];
            }
        }
        transform_.setLocalScale(local);
    }
    // The new parent may change whether the subtree is active; callbacks run after the pose is
    // final.
    engine_->components().refreshTree(*this);
}

// Goes down one level per part: "Arm/Hand" takes the first child named "Arm" and then looks for
// "Hand" in it, without trying a second "Arm". An empty path returns the object itself.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                     [&](const auto& child) { return child->name_ == name; });
        if (it == current->children_.end()) {
            return nullptr;
        }
        current = it->get();
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.typeIndex_ = detail::componentTypeIndex(typeid(ref));
    engine_->components().registerComponent(ref);
    // Stored before refresh, because awake or onEnable may look the component up or destroy it,
    // and removeComponent must then find it. ref stays valid through the move, as only the pointer
    // changes hands.
    components_.push_back(std::move(component));
    engine_->components().refresh(ref);
}

void GameObject::removeComponent(Component& component) {
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

std::size_t GameObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    // Gives the size of the list when the object is not in it, which setSiblingIndex tests for.
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    if (from >= siblings.size()) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal: in [A, B, C, D], moving A to 2 gives [B, C, A,
    // D]. A larger index puts the object last.
    const std::size_t to = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

// The caller receives the only ownership: dropping the result frees the whole subtree. The object
// must be in its parent's or scene's list, and scene_ keeps its old value until attach.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

GameObject& GameObject::attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene) {
    GameObject& ref = *object;
    // Must be set before updateActiveInHierarchy, which reads the parent's flag.
    ref.parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(object));
    ref.setSceneInTree(scene);
    ref.updateActiveInHierarchy();
    return ref;
}

void GameObject::setSceneInTree(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) {
        child->setSceneInTree(scene);
    }
}

void GameObject::markDestroyRequested() {
    destroyRequested_ = true;
    for (const auto& c : components_) {
        // Cancels lifetime tokens right away, while onDisable and onDestroy wait for the actual
        // destruction.
        c->lifetime_.cancel();
    }
    for (const auto& child : children_) {
        child->markDestroyRequested();
    }
}

// The copy has no parent and is not refreshed here, so its components stay unawoken until it is
// attached and refreshed. If a component's clone() throws, the unique_ptr frees the partial copy,
// and its components unregister themselves.
std::unique_ptr<GameObject> GameObject::cloneTree() const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(*engine_, name_));
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->transform_.copyLocalPose(transform_);
    for (const auto& c : components_) {
        if (c->destroyRequested()) {
            continue;
        }
        auto clone = c->clone();
        clone->owner_ = copy.get();
        const Component& made = *clone;
        clone->typeIndex_ = detail::componentTypeIndex(typeid(made));
        // The copy skips the same empty callbacks only when it is of the original's own class.
        clone->emptyFrameCallbacks_ = clone->typeIndex_ == c->typeIndex_ ? c->emptyFrameCallbacks_ : 0;
        // Comes after the callback bits are set, because registration chooses the phase lists from
        // them.
        engine_->components().registerComponent(*clone);
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : children_) {
        if (child->destroyRequested_) {
            continue;
        }
        auto childCopy = child->cloneTree();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace engine
