#pragma once

#include "engine/scene/component_type.h"
#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class ComponentRunner;
class Engine;
class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls, each at most once unless noted:
//   awake       when the component exists and its object is first active in the hierarchy
//   onEnable    each time it becomes enabled and active in the hierarchy (after awake)
//   start       before its first fixedUpdate/update, at the next start point of the frame loop
//   fixedUpdate / update / lateUpdate   each fixed step / frame while enabled, active and started
//   onDisable   each time it stops being enabled and active, and before onDestroy
//   onDestroy   when it is destroyed, if it was awoken
// An exception escaping any of these is logged and the frame goes on.
class Component : public Trackable {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool destroyRequested() const { return destroyRequested_; }

    // Cancelled when the component is disabled or destroyed; a fresh token is handed out after it is enabled again.
    CancellationToken lifetimeToken() const { return lifetime_.token(); }
    // Ends every routine of the component and every wait given its lifetime token, as disabling would, and
    // hands out a fresh token for what starts next.
    void stopRoutines();

    // A copy of this component for Engine::instantiate. Derive from CloneableComponent to get it; the default
    // throws std::logic_error, since not every component can be copied.
    virtual std::unique_ptr<Component> clone() const;

protected:
    // Copies the settings a copy shares (the enabled flag), never the identity or the lifecycle state.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class ComponentRunner;
    friend class GameObject;

    bool receivesFrameCallbacks() const;

    // The per-frame callbacks in the order of ComponentRunner's phase lists, and which of them the component's class
    // leaves as Component's own empty ones (a bit per callback): the runner never lists it for those phases.
    enum FrameCallback : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kFrameCallbackCount };
    template <typename T>
    static constexpr std::uint8_t emptyFrameCallbacksOf();

    GameObject* owner_ = nullptr;
    ComponentRunner* runner_ = nullptr;
    std::size_t registryIndex_ = 0;
    std::uint8_t emptyFrameCallbacks_ = 0;
    std::size_t phaseIndex_[kFrameCallbackCount] = {};
    // The class's number for lookups by type (component_type.h), given when the component is attached.
    std::uint32_t typeIndex_ = detail::kRememberedComponentTypes;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // onEnable delivered and onDisable not yet
    bool started_ = false;
    bool inStartQueue_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    CancellationSource lifetime_;
};

// A callback counts as empty only when the class provably does not override it: naming it through T then finds
// Component's own. An override of any access, or one an intermediate base makes, is called as before.
template <typename T>
constexpr std::uint8_t Component::emptyFrameCallbacksOf() {
    std::uint8_t empty = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>; }) {
        empty |= 1u << kFixedUpdate;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::update), void (Component::*)()>; }) {
        empty |= 1u << kUpdate;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>; }) {
        empty |= 1u << kLateUpdate;
    }
    return empty;
}

// Gives a copyable component its clone() for free: class Spinner : public CloneableComponent<Spinner> {...}.
template <typename Derived, typename Base = Component>
class CloneableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
