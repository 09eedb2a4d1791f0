#pragma once

// Room culling: each room's trigger volume keeps the mesh renderers of the objects inside it and hides or shows
// them when a signal names the rooms to keep visible; doorway triggers switch rooms as the rat walks through.
// Only renderers are switched: physics and scripts go on.
#include "engine/physics/collision_listeners.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/world/world_signals.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// Whether a room whose volume belongs to `own` stays visible when `signalled` is asked for: only when every
// signalled room is one of its own (None shows every room).
bool ShowsRoom(CullingPosition own, CullingPosition signalled);

class MeshCollector : public framework::InjectableComponent<MeshCollector, engine::CloneableComponent<MeshCollector>>,
                      public engine::ITriggerListener {
public:
    MeshCollector() = default;
    MeshCollector(const MeshCollector& other)
        : InjectableComponent(other), ITriggerListener(other), defaultPosition(other.defaultPosition) {}

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    bool isBeingCull = false;
    CullingPosition defaultPosition = CullingPosition::None;

    void EnableAll();
    void DisableAll();
    // The renderers held now (those still alive).
    std::size_t CachedCount() const;
    bool Holds(const engine::Collider& collider) const;

    void OnEnableCulling(const OnEnableCulling& signal);
    void OnRemoveCachedMesh(const RemoveCachedMesh& signal);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    struct Cached {
        engine::Weak<engine::Collider> collider;
        engine::Weak<engine::MeshRenderer> renderer;
    };
    // Keyed by address; an entry whose collider is gone no longer counts (a new collider may take the address).
    std::unordered_map<const engine::Collider*, Cached> meshCache_;
    bool subscribed_ = false;
};

// A doorway's trigger: the rat entering it shows the rooms of one list, then hides those of the other.
class MeshEnabler : public engine::CloneableComponent<MeshEnabler>, public engine::ITriggerListener {
public:
    std::vector<engine::Weak<MeshCollector>> enableMeshs;
    std::vector<engine::Weak<MeshCollector>> disableMeshs;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
