/*
 * Gives the player's input as one owned action asset plus a typed view per map. A view pairs each
 * action with a receiver method in a slot list; adding a receiver subscribes that method to the
 * action's started, performed and canceled events and keeps the resulting connections in the
 * receiver's registration. Dropping those connections is what ends the notifications, so a
 * receiver has to be removed before it is destroyed. Enabling works on one map through its view,
 * or on the whole asset through PlayerInput.
 */
#pragma once

#include "engine/input/input_action.h"
#include "engine/input/input_action_asset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputSystem;
}

namespace game {

// The player's action set "PlayerInput" with its two maps, "CharacterControls" (Move, Jump, Pickup, Throw,
// Attack, Look, Fly) and "UI" (SkipCutScene), made from the definition the program carries. A map view hands
// each action's started, performed and canceled notifications to the receivers registered on it.
class PlayerInput {
public:
    using Context = engine::InputActionCallbackContext;

    // Each method gets all three phases of its action, so an implementation that should react once
    // per press has to tell them apart by the context.
    class ICharacterControlsActions {
    public:
        virtual ~ICharacterControlsActions() = default;
        virtual void OnMove(const Context& context) = 0;
        virtual void OnJump(const Context& context) = 0;
        virtual void OnPickup(const Context& context) = 0;
        virtual void OnThrow(const Context& context) = 0;
        virtual void OnAttack(const Context& context) = 0;
        virtual void OnLook(const Context& context) = 0;
        virtual void OnFly(const Context& context) = 0;
    };

    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        virtual void OnSkipCutScene(const Context& context) = 0;
    };

    // One map with its registered receivers.
    template <typename Receiver>
    class MapView {
    public:
        using Handler = void (Receiver::*)(const Context&);
        // The position in the slot list is the index the derived views pass to action(), so the
        // order in which slots are supplied must match those numbers.
        struct Slot {
            engine::InputAction* action;
            Handler handler;
        };

        MapView(engine::InputActionMap& map, std::vector<Slot> slots) : map_(&map), slots_(std::move(slots)) {}

        engine::InputActionMap& Get() const { return *map_; }
        void Enable() { map_->enable(); }
        void Disable() { map_->disable(); }
        bool enabled() const { return map_->enabled(); }

        // Ignored for none or a receiver already registered.
        void AddCallbacks(Receiver* receiver);
        void UnregisterCallbacks(Receiver* receiver);
        void RemoveCallbacks(Receiver* receiver);
        // Unregisters every receiver, then registers this one.
        void SetCallbacks(Receiver* receiver);
        // Counts entries, including those whose connections UnregisterCallbacks() has cleared.
        std::size_t receiverCount() const { return registrations_.size(); }

    protected:
        // at() throws std::out_of_range when a view was built with fewer slots than its accessors
        // expect.
        engine::InputAction& action(std::size_t index) const { return *slots_.at(index).action; }

    private:
        // Holds three connections per slot, so a view with seven slots keeps 21 for a receiver
        // until they are cleared or the entry is erased.
        struct Registration {
            Receiver* receiver;
            std::vector<engine::Connection> connections;
        };

        engine::InputActionMap* map_;
        std::vector<Slot> slots_;
        std::vector<Registration> registrations_;
    };

    class CharacterControlsActions : public MapView<ICharacterControlsActions> {
    public:
        using MapView::MapView;
        engine::InputAction& Move() const { return action(0); }
        engine::InputAction& Jump() const { return action(1); }
        engine::InputAction& Pickup() const { return action(2); }
        engine::InputAction& Throw() const { return action(3); }
        engine::InputAction& Attack() const { return action(4); }
        engine::InputAction& Look() const { return action(5); }
        engine::InputAction& Fly() const { return action(6); }
    };

    class UIActions : public MapView<IUIActions> {
    public:
        using MapView::MapView;
        engine::InputAction& SkipCutScene() const { return action(0); }
    };

    explicit PlayerInput(engine::InputSystem& system);
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;
    ~PlayerInput();

    // The definition of the action set, as JSON.
    static std::string_view Definition();

    engine::InputActionAsset& asset() const { return *asset_; }
    std::vector<engine::InputBinding> bindings() const { return asset_->bindings(); }
    bool Contains(const engine::InputAction& action) const;
    engine::InputAction* FindAction(std::string_view nameOrPath) const { return asset_->findAction(nameOrPath); }
    // Every action of both maps; the set is enumerable over them (GetEnumerator).
    std::vector<engine::InputAction*> actions() const;
    std::vector<engine::InputAction*> GetEnumerator() const { return actions(); }
    // The index among bindings() of the first binding on that control path, or -1.
    int FindBinding(std::string_view path) const;
    // The set has no control schemes, binding masks or device restrictions.
    std::optional<std::string> bindingMask;
    std::optional<std::vector<std::string>> devices;
    std::vector<std::string> controlSchemes() const { return {}; }
    void Enable() { asset_->enable(); }
    void Disable() { asset_->disable(); }

    CharacterControlsActions& CharacterControls() { return *characterControls_; }
    UIActions& UI() { return *ui_; }

private:
    // Declared before the views because members are destroyed in reverse order: the views and
    // their connections go first, while the asset still exists.
    std::unique_ptr<engine::InputActionAsset> asset_;
    std::unique_ptr<CharacterControlsActions> characterControls_;
    std::unique_ptr<UIActions> ui_;
};

template <typename Receiver>
void PlayerInput::MapView<Receiver>::AddCallbacks(Receiver* receiver) {
    if (!receiver) {
        return;
    }
    // Receivers are compared by address; a second entry would deliver each notification twice.
    for (const auto& r : registrations_) {
        if (r.receiver == receiver) {
            return;
        }
    }
    Registration registration{receiver, {}};
    for (const Slot& slot : slots_) {
        // The callable copies the receiver pointer and the handler, so it does not depend on the
        // slot staying where it is. The receiver itself is not kept alive by it.
        auto call = [receiver, handler = slot.handler](const Context& c) { (receiver->*handler)(c); };
        registration.connections.push_back(slot.action->started.subscribe(call));
        registration.connections.push_back(slot.action->performed.subscribe(call));
        registration.connections.push_back(slot.action->canceled.subscribe(call));
    }
    // Stored only once all slots are subscribed; if a subscription throws, the local registration
    // is discarded together with its connections.
    registrations_.push_back(std::move(registration));
}

// Clears the connections but keeps the entry, so AddCallbacks() still finds the receiver and
// returns early; RemoveCallbacks() erases the entry as well.
template <typename Receiver>
void PlayerInput::MapView<Receiver>::UnregisterCallbacks(Receiver* receiver) {
    for (auto& r : registrations_) {
        if (r.receiver == receiver) {
            r.connections.clear();
        }
    }
}

template <typename Receiver>
void PlayerInput::MapView<Receiver>::RemoveCallbacks(Receiver* receiver) {
    std::erase_if(registrations_, [receiver](const Registration& r) { return r.receiver == receiver; });
}

template <typename Receiver>
void PlayerInput::MapView<Receiver>::SetCallbacks(Receiver* receiver) {
    // With a null receiver this leaves the map without receivers, because AddCallbacks() then
    // returns at once.
    registrations_.clear();
    AddCallbacks(receiver);
}

} // namespace game
