#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/items/item_outline.h"
#include "game/items/unit_base.h"
#include "game/player/animation_rigging_data.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class LocalDataHandleService;
class QuestService;

// Everything the rat can pick up: a body with colliders and renderers, an optional glow and hint arrow. The
// scanner offers it and puts it in the paws; the item switches its physics between carried and free, and on its
// flight hits or alerts the characters it meets. Its parts are found under it when it wakes, so a copy of a
// template holds its own.
class GrabbableItem : public framework::InjectableComponent<GrabbableItem, UnitBase>, public engine::ICollisionListener {
public:
    static constexpr float AlertRadius = 4.0f;
    static constexpr float HitSqrSpeed = 0.5f;
    static constexpr std::string_view ThrowingTag = "Item_Throwing";
    static constexpr std::string_view ItemTag = "Item";

    GrabbableItem() = default;
    GrabbableItem(const GrabbableItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<GrabbableItem>(*this); }

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<QuestService> questService) {
        signalBus = std::move(bus);
        localDataHandleService = std::move(localData);
        quest = std::move(questService);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::shared_ptr<QuestService> quest;

    MeshRendererList meshRenderer;
    engine::Weak<engine::Rigidbody> rb;
    std::vector<engine::Weak<engine::Collider>> colliders;
    bool feedable = false;
    bool canGrab = true;
    bool gotGrabbed = false;
    bool isBeingThrow = false;
    engine::Weak<engine::GameObject> thrower;
    bool alreadyHit = false;
    bool alreadyAlert = false;
    engine::Weak<engine::GameObject> ItemVFX;
    float DelayDisable = 0.0f;
    engine::Weak<engine::GameObject> ArrowHint;
    RiggingType RigType = RiggingType::Item;
    ItemHolderType HolderType = ItemHolderType::OneHand;
    bool NeedIK = false;
    std::shared_ptr<const AnimationRiggingData> Data;
    engine::Weak<engine::GameObject> IKLeftHandPos;
    engine::Weak<engine::GameObject> IKRightHandPos;

    const MeshRendererList& MeshRenderer() const { return meshRenderer; }
    engine::Rigidbody* Rb() const { return rb.get(); }
    std::vector<engine::Weak<engine::Collider>> Colliders() const { return colliders; }

    // The editor reset: the parts under the item (body, colliders, renderers, glow "ItemVFX", hint "ArrowHint",
    // paw markers, made when missing) and the unit name from the object's name when none is set.
    virtual void Reset();
    virtual void GetThrow(engine::Vector3 direction, float force, engine::ForceMode mode, engine::GameObject* by);
    virtual void GetDrop();
    virtual void GetGrab();

    void ShowHint();
    void HideHint();

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void awake() override { Reset(); }
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void setCollidersEnabled(bool enabled) const;
    void setEffect(bool on) const;

private:
    void HitNPC(const engine::Collision& collision);
    void AlertNPC();
    void OnFoodOrdered(const GetInfoFoodRequireSignal&) { HideHint(); }

    engine::RoutineHandle effectOff_;
    bool subscribed_ = false;
};

} // namespace game
