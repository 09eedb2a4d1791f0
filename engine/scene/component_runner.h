#pragma once

#include "engine/scene/weak.h"

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Drives the component callbacks: keeps every live component in creation order, runs the per-frame phases over
// them, delivers awake/onEnable/onDisable on state changes, queues starts and deferred destruction.
// Every callback goes through one boundary that logs an escaping exception and carries on.
class ComponentRunner {
public:
    ComponentRunner() = default;
    ComponentRunner(const ComponentRunner&) = delete;
    ComponentRunner& operator=(const ComponentRunner&) = delete;

    void registerComponent(Component& component);
    void unregister(Component& component);

    // Delivers awake, onEnable or onDisable if the component's state changed since the last call.
    void refresh(Component& component);
    // refresh() for every component of the object and its descendants, parents first.
    void refreshTree(GameObject& root);

    // start() for components enabled since the last start point that have not started yet.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();

    // Marks for destruction at the end of the frame; callbacks stop at once.
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    // Destroys everything marked, including whatever gets marked while that runs.
    void destroyPending();
    // onDisable then onDestroy for every component of the tree (parents first), then frees it.
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);

    // Drops the slots of destroyed components; call only outside the phases.
    void compact();
    std::size_t componentCount() const { return all_.size() - holes_; }

private:
    using Callback = void (Component::*)();
    void runPhase(std::size_t phase, Callback callback);
    static bool inPhase(const Component& component, std::size_t phase);
    static void invoke(Component& component, Callback callback);
    static void disableForDestroy(Component& component);
    static void deliverDestroy(Component& component);

    std::vector<Component*> all_;
    // Per frame callback, the components whose class overrides it, in creation order; null where one went.
    std::vector<Component*> phases_[3];
    std::size_t holes_ = 0;
    std::vector<Weak<Component>> startQueue_;
    std::vector<Weak<GameObject>> objectsToDestroy_;
    std::vector<Weak<Component>> componentsToDestroy_;
};

} // namespace engine
