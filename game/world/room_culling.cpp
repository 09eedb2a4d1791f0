/*
 * Tracks which mesh renderers are inside each room's trigger and switches them on or off together.
 * Trigger events fill and empty a cache keyed by collider, and both the culling signal and the
 * doorway triggers act on that cache through EnableAll and DisableAll. The room also remembers
 * whether it is hidden, so objects that enter later are treated like those already there.
 */
#include "game/world/room_culling.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "game/tables/game_constants.h"

namespace game {

namespace {

bool IgnoredByCulling(const engine::Collider& collider) {
    return collider.tag() == "SceneObject" || collider.tag() == "MovingPlatform";
}

} // namespace

bool ShowsRoom(CullingPosition own, CullingPosition signalled) {
    // Keeps the signalled bits the room lacks. With own 3, signalled 1 leaves 0 and the room
    // shows; signalled 4 leaves 4 and it hides.
    const auto extra = static_cast<std::uint32_t>(signalled) & ~static_cast<std::uint32_t>(own);
    return extra == 0;
}

void MeshCollector::start() {
    if (signalBus) {
        signalBus->TrySubscribe<&MeshCollector::OnRemoveCachedMesh>(this);
        signalBus->TrySubscribe<&MeshCollector::OnEnableCulling>(this);
        subscribed_ = true;
    }
}

void MeshCollector::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&MeshCollector::OnRemoveCachedMesh>(this);
        signalBus->TryUnsubscribe<&MeshCollector::OnEnableCulling>(this);
    }
}

bool MeshCollector::Holds(const engine::Collider& collider) const {
    const auto it = meshCache_.find(&collider);
    // A stale entry may sit under the address of a new collider, so the weak reference must lead
    // to this very one.
    return it != meshCache_.end() && it->second.collider.get() == &collider;
}

std::size_t MeshCollector::CachedCount() const {
    std::size_t n = 0;
    for (const auto& [key, entry] : meshCache_) {
        n += entry.collider && entry.renderer ? 1 : 0;
    }
    return n;
}

void MeshCollector::onTriggerEnter(engine::Collider& other) {
    if (IgnoredByCulling(other) || Holds(other)) {
        return;
    }
    auto* renderer = other.gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    // DisableAll reached only the renderers cached at that time, so a newcomer to a hidden room is
    // hidden here.
    if (isBeingCull) {
        renderer->setEnabled(false);
    }
    // Assignment also replaces a stale entry left under the same address.
    meshCache_[&other] = {&other, renderer};
}

void MeshCollector::onTriggerExit(engine::Collider& other) {
    if (IgnoredByCulling(other)) {
        return;
    }
    if (Holds(other)) {
        meshCache_.erase(&other);
    }
}

void MeshCollector::OnEnableCulling(const game::OnEnableCulling& signal) {
    if (ShowsRoom(defaultPosition, signal.Position)) {
        EnableAll();
    } else {
        DisableAll();
    }
}

void MeshCollector::OnRemoveCachedMesh(const RemoveCachedMesh& signal) {
    for (const auto& weak : signal.ListCol) {
        const engine::Collider* collider = weak.get();
        if (!collider || !Holds(*collider)) {
            continue;
        }
        // Switched on before the entry is dropped, because EnableAll no longer reaches a renderer
        // outside the cache.
        if (auto* renderer = meshCache_[collider].renderer.get()) {
            renderer->setEnabled(true);
        }
        meshCache_.erase(collider);
    }
}

void MeshCollector::DisableAll() {
    isBeingCull = true;
    for (auto& [key, entry] : meshCache_) {
        if (auto* renderer = entry.renderer.get()) {
            renderer->setEnabled(false);
        }
    }
}

void MeshCollector::EnableAll() {
    isBeingCull = false;
    for (auto& [key, entry] : meshCache_) {
        if (auto* renderer = entry.renderer.get()) {
            renderer->setEnabled(true);
        }
    }
}

void MeshEnabler::onTriggerEnter(engine::Collider& other) {
    if (other.tag() != ObjectTag::PlayerTag) {
        return;
    }
    for (auto& room : enableMeshs) {
        if (auto* collector = room.get()) {
            collector->EnableAll();
        }
    }
    // Runs after the showing loop, so a room named in both lists ends up hidden.
    for (auto& room : disableMeshs) {
        if (auto* collector = room.get()) {
            collector->DisableAll();
        }
    }
}

} // namespace game
