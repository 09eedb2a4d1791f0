/*
 * Delivers lifecycle and frame callbacks to registered components and carries out their
 * destruction. refresh compares the state a component should have with its live_ flag, calls
 * awake, onEnable or onDisable for the difference, and queues a first start for runStarts. The
 * phases then call only components that are live and started. Destruction is requested first and
 * done later by destroyPending. Since a callback may destroy or change nearly anything, flags are
 * set before the call they belong to, and objects are held through weak references across calls.
 */
#include "engine/scene/component_runner.h"

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Pre-order list of the tree, as weak references: callbacks may destroy or re-parent anything while we walk.
void collectTree(GameObject& root, std::vector<Weak<GameObject>>& out) {
    out.emplace_back(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        collectTree(root.child(i), out);
    }
}

std::vector<Weak<Component>> componentsOf(const GameObject& object) {
    std::vector<Weak<Component>> out;
    out.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        out.emplace_back(object.component(i));
    }
    return out;
}

// Up to this many rounds of "destroyed during destruction" per frame; the rest waits for the next frame.
constexpr int kMaxDestroyRounds = 64;

} // namespace

bool ComponentRunner::inPhase(const Component& component, std::size_t phase) {
    // A set bit means the callback is empty. With bits 101, phases 0 and 2 are skipped and only
    // phase 1, update, lists the component.
    return (component.emptyFrameCallbacks_ & (1u << phase)) == 0;
}

// emptyFrameCallbacks_ must be final before this call: unregister asks inPhase again and trusts
// phaseIndex_ for the same phases.
void ComponentRunner::registerComponent(Component& component) {
    static_assert(std::size(decltype(phases_){}) == Component::kFrameCallbackCount);
    component.runner_ = this;
    component.registryIndex_ = all_.size();
    all_.push_back(&component);
    for (std::size_t phase = 0; phase < Component::kFrameCallbackCount; ++phase) {
        if (inPhase(component, phase)) {
            component.phaseIndex_[phase] = phases_[phase].size();
            phases_[phase].push_back(&component);
        }
    }
}

void ComponentRunner::unregister(Component& component) {
    if (component.runner_ != this) {
        return;
    }
    // The slot is nulled, not erased, because a phase may be walking the list and the other
    // components' stored indices must stay valid. compact closes the gaps later.
    all_[component.registryIndex_] = nullptr;
    for (std::size_t phase = 0; phase < Component::kFrameCallbackCount; ++phase) {
        if (inPhase(component, phase)) {
            phases_[phase][component.phaseIndex_[phase]] = nullptr;
        }
    }
    ++holes_;
    component.runner_ = nullptr;
}

void ComponentRunner::compact() {
    if (holes_ == 0) {
        return;
    }
    // std::erase keeps the order of what remains, so creation order survives. The indices must
    // then be renumbered: in [A, null, C], C moves from 2 to 1.
    std::erase(all_, nullptr);
    for (std::size_t i = 0; i < all_.size(); ++i) {
        all_[i]->registryIndex_ = i;
    }
    for (std::size_t phase = 0; phase < Component::kFrameCallbackCount; ++phase) {
        std::vector<Component*>& list = phases_[phase];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->phaseIndex_[phase] = i;
        }
    }
    holes_ = 0;
}

void ComponentRunner::invoke(Component& component, Callback callback) {
    try {
        (component.*callback)();
    } catch (...) {
        log::currentException();
    }
}

void ComponentRunner::refresh(Component& component) {
    if (component.destroyed_ || !component.owner_) {
        return;
    }
    GameObject& owner = *component.owner_;
    // Nothing is delivered while the scene is being built; the components need another refresh
    // once it is finished.
    if (!owner.scene_ || owner.scene_->building_) {
        return;
    }
    const Weak<Component> alive(component);
    if (!component.awoken_ && owner.activeInHierarchy() && !component.destroyRequested_ && !owner.destroyRequested()) {
        // Set before the call, so that a refresh triggered from inside awake does not deliver
        // awake again.
        component.awoken_ = true;
        invoke(component, &Component::awake);
        // awake may have destroyed the component, and then its fields must not be touched.
        if (!alive) {
            return;
        }
    }
    // Computed after awake, which may have disabled the component or deactivated its object.
    const bool shouldBeLive = component.awoken_ && component.isActiveAndEnabled();
    if (shouldBeLive && !component.live_) {
        // Set before onEnable: if that callback disables the component, the nested refresh sees it
        // live and delivers onDisable.
        component.live_ = true;
        // Renewed before onEnable, so that work started there gets a token that is not already
        // cancelled.
        if (component.lifetime_.isCancellationRequested()) {
            component.lifetime_.reset();
        }
        // A component gets one start in its life, so enabling it again later does not queue it;
        // inStartQueue_ prevents a second entry when it is toggled before the start point.
        if (!component.started_ && !component.inStartQueue_) {
            component.inStartQueue_ = true;
            startQueue_.push_back(alive);
        }
        invoke(component, &Component::onEnable);
    } else if (!shouldBeLive && component.live_) {
        component.live_ = false;
        component.lifetime_.cancel();
        invoke(component, &Component::onDisable);
    }
}

void ComponentRunner::refreshTree(GameObject& root) {
    // Objects and components are both walked from snapshots, so callbacks can change the tree or
    // the component lists. Whatever was destroyed meanwhile is skipped.
    std::vector<Weak<GameObject>> tree;
    collectTree(root, tree);
    for (const auto& weakObject : tree) {
        if (GameObject* object = weakObject.get()) {
            for (const auto& weakComponent : componentsOf(*object)) {
                if (Component* c = weakComponent.get()) {
                    refresh(*c);
                }
            }
        }
    }
}

void ComponentRunner::runStarts() {
    if (startQueue_.empty()) {
        return;
    }
    // The queue is emptied first, so components enabled by a start() in this batch wait for the
    // next runStarts.
    const auto batch = std::exchange(startQueue_, {});
    for (const auto& weak : batch) {
        Component* c = weak.get();
        if (!c) {
            continue;
        }
        // Cleared even when start is not delivered: a component disabled in the meantime leaves
        // the queue, and refresh queues it again at its next enabling.
        c->inStartQueue_ = false;
        if (!c->started_ && c->live_ && !c->destroyRequested_ && !c->owner_->destroyRequested()) {
            c->started_ = true;
            invoke(*c, &Component::start);
        }
    }
}

void ComponentRunner::runPhase(std::size_t phase, Callback callback) {
    // Components added while the phase runs sit past `count` and have not started: they wait for a start point.
    // Indexed, not iterated: a callback may add components, which can move the list.
    const std::vector<Component*>& list = phases_[phase];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->receivesFrameCallbacks()) {
            invoke(*c, callback);
        }
    }
}

void ComponentRunner::runFixedUpdate() {
    runPhase(Component::kFixedUpdate, &Component::fixedUpdate);
}
void ComponentRunner::runUpdate() {
    runPhase(Component::kUpdate, &Component::update);
}
void ComponentRunner::runLateUpdate() {
    runPhase(Component::kLateUpdate, &Component::lateUpdate);
}

void ComponentRunner::requestDestroy(GameObject& object) {
    if (object.destroyRequested()) {
        return;
    }
    // Marks the whole tree but queues only its root, since destroyNow takes the descendants along.
    // A descendant requested afterwards returns early above.
    object.markDestroyRequested();
    objectsToDestroy_.emplace_back(object);
}

void ComponentRunner::requestDestroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    component.lifetime_.cancel();
    componentsToDestroy_.emplace_back(component);
}

void ComponentRunner::destroyPending() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (objectsToDestroy_.empty() && componentsToDestroy_.empty()) {
            return;
        }
        // Each round takes the current lists and leaves empty ones behind, so requests made by
        // onDisable or onDestroy go to the next round. Components go before objects.
        const auto components = std::exchange(componentsToDestroy_, {});
        for (const auto& weak : components) {
            if (Component* c = weak.get()) {
                destroyNow(*c);
            }
        }
        const auto objects = std::exchange(objectsToDestroy_, {});
        for (const auto& weak : objects) {
            if (GameObject* o = weak.get()) {
                destroyNow(*o);
            }
        }
    }
}

void ComponentRunner::disableForDestroy(Component& component) {
    component.destroyRequested_ = true;
    component.lifetime_.cancel();
    if (component.live_) {
        // Cleared before the callback, so a nested destroy or refresh cannot deliver onDisable
        // twice.
        component.live_ = false;
        invoke(component, &Component::onDisable);
    }
}

void ComponentRunner::deliverDestroy(Component& component) {
    if (component.destroyed_) {
        return;
    }
    // Set before onDestroy, so a nested destroyNow returns at once and refresh ignores the
    // component.
    component.destroyed_ = true;
    if (component.awoken_) {
        invoke(component, &Component::onDestroy);
    }
}

void ComponentRunner::destroyNow(Component& component) {
    if (component.destroyed_) {
        return;
    }
    const Weak<Component> alive(component);
    disableForDestroy(component);
    if (alive) {
        deliverDestroy(component);
    }
    if (alive) {
        // Frees the component, whose destructor then unregisters it; the reference is dead
        // afterwards.
        component.owner_->removeComponent(component);
    }
}

void ComponentRunner::destroyNow(GameObject& object) {
    const Weak<GameObject> root(object);
    std::vector<Weak<GameObject>> tree;
    collectTree(object, tree);
    // Three passes over one snapshot: mark every object, then disable, then destroy. Marking first
    // keeps refresh from waking or enabling parts of the tree during the callbacks, and onDisable
    // reaches the whole tree before the first onDestroy.
    for (const auto& weak : tree) {
        if (GameObject* o = weak.get()) {
            o->destroyRequested_ = true;
        }
    }
    for (const auto& weak : tree) {
        if (GameObject* o = weak.get()) {
            for (const auto& c : componentsOf(*o)) {
                if (c) {
                    disableForDestroy(*c.get());
                }
            }
        }
    }
    for (const auto& weak : tree) {
        if (GameObject* o = weak.get()) {
            for (const auto& c : componentsOf(*o)) {
                if (c) {
                    deliverDestroy(*c.get());
                }
            }
        }
    }
    if (GameObject* o = root.get()) {
        // detach hands over the ownership held by the parent or the scene, and reset then frees
        // the object with its remaining children and components.
        o->detach().reset();
    }
}

} // namespace engine
