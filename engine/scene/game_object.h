#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/weak.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A scene object: a name, tag and layer, active flags, a transform in a hierarchy, and the components it owns.
// Objects are created by Engine::createObject, Scene::createObject or Engine::instantiate and owned by their
// parent (or by their scene when they are a root); hold them across frames through Weak<GameObject>.
class GameObject : public Trackable {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // 0 to 31; anything else throws std::out_of_range.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True once Engine::destroy was called on it or a parent; it then gets no callbacks and goes at end of frame.
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    // Moves the object under another parent (nullptr: a root of its scene; a parent in another scene moves it there).
    // worldPositionStays keeps the world pose; otherwise the local pose is kept. Throws std::invalid_argument
    // when the parent is the object itself or one of its children.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // The place among its siblings (its parent's children, or its scene's roots): 0 first, drawn first in a UI.
    std::size_t siblingIndex() const;
    // Moves it among its siblings; an index past the last makes it the last.
    void setSiblingIndex(std::size_t index);
    // A descendant by a relative path of names, "Arm/Hand"; inactive ones included.
    GameObject* findChild(std::string_view path) const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Set here, where the class is known; copies made by instantiate take it from their original.
        static_cast<Component&>(ref).emptyFrameCallbacks_ = Component::emptyFrameCallbacksOf<T>();
        attachComponent(std::move(component));
        return ref;
    }

    // Component lookups by type or interface. Components whose destruction is pending are skipped.
    template <typename T>
    T* getComponent() const;
    template <typename T>
    std::vector<T*> getComponents() const;
    // This object first, then its children depth-first; inactive objects only with includeInactive.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template <typename T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const;

    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }
    // The component as a T, or nullptr when its class is no T (T may be an interface it implements).
    template <typename T>
    static T* as(Component& component);

private:
    friend class ComponentRunner;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;

    GameObject(Engine& engine, std::string name);

    void attachComponent(std::unique_ptr<Component> component);
    void removeComponent(Component& component);
    std::unique_ptr<GameObject> detach();
    static GameObject& attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene);
    void setSceneInTree(Scene& scene);
    void updateActiveInHierarchy();
    bool isSelfOrAncestorOf(const GameObject& other) const;
    // A copy of this tree (flags, poses, cloned components), not yet in any scene and without callbacks.
    std::unique_ptr<GameObject> cloneTree() const;
    void markDestroyRequested();
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <typename T>
    void collect(std::vector<T*>& out) const;

    Engine* engine_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* GameObject::as(Component& component) {
    using Answers = detail::ComponentTypeAnswers<T>;
    constexpr bool kDerived = requires(Component* c) { static_cast<T*>(c); };
    if (component.typeIndex_ >= detail::kRememberedComponentTypes) {
        return dynamic_cast<T*>(&component);
    }
    std::atomic<std::uint8_t>& answer = Answers::answers[component.typeIndex_];
    const std::uint8_t known = answer.load(std::memory_order_acquire);
    if (known == Answers::No) {
        return nullptr;
    }
    if (known == Answers::Yes) {
        // A class derived from Component (not virtually) is reached without asking; an interface by its offset.
        if constexpr (kDerived) {
            return static_cast<T*>(&component);
        } else {
            const std::ptrdiff_t offset = Answers::offsets[component.typeIndex_].load(std::memory_order_relaxed);
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
        }
    }
    T* found = dynamic_cast<T*>(&component);
    if (found) {
        if constexpr (!kDerived) {
            Answers::offsets[component.typeIndex_].store(
                reinterpret_cast<char*>(found) - reinterpret_cast<char*>(&component), std::memory_order_relaxed);
        }
    }
    answer.store(found ? Answers::Yes : Answers::No, std::memory_order_release);
    return found;
}

template <typename T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (!c->destroyRequested()) {
            if (T* found = as<T>(*c)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::collect(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (!c->destroyRequested()) {
            if (T* found = as<T>(*c)) {
                out.push_back(found);
            }
        }
    }
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    collect(out);
    return out;
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) {
        return nullptr;
    }
    if (T* found = getComponent<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) {
        return;
    }
    collect(out);
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive);
    }
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) {
            continue;
        }
        if (T* found = o->getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) {
            continue;
        }
        o->collect(out);
    }
    return out;
}

} // namespace engine
