/*
 * Picks a random asset key, loads its template and takes a copy from the object pool. There are
 * two paths: SpawnVFXAsync times the life of its copy and recycles it, while the task-returning
 * overloads meet in SpawnAt and hand the copy to the caller. Both suspend while the asset loads,
 * so scene objects are carried across the wait as weak references. Inject has to come before any
 * spawn, because picking a key needs the engine's random source.
 */
#include "template/services/vfx/pelmora_vfx_spawn_service.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/tasks/awaitables.h"
#include "framework/pool/object_pool_extensions.h"

#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

namespace apptemplate {

PelmoraVFXSpawnService::PelmoraVFXSpawnService(std::shared_ptr<framework::SignalBus>,
                                               std::shared_ptr<framework::IGameAssets> gameAssets)
    : gameAssets_(std::move(gameAssets)) {}

// Turns a missing runtime or engine into a logic_error instead of a null dereference.
engine::Engine& PelmoraVFXSpawnService::Engine() const {
    if (!runtime_ || !runtime_->engine) {
        throw std::logic_error("PelmoraVFXSpawnService has no engine");
    }
    return *runtime_->engine;
}

// Returns a reference into the caller's list, so the list must outlive its use; LoadTemplate takes
// the key by value and keeps its own copy across the wait.
const std::string& PelmoraVFXSpawnService::PickKey(const std::vector<std::string>& keys) const {
    if (keys.empty()) {
        throw std::invalid_argument("keys");
    }
    // Relies on the upper bound being left out: for four keys the call is range(0, 4) and the
    // index must be 0 to 3. An empty list has to be refused first, as it has no valid index.
    const std::int32_t index = Engine().random().range(0, static_cast<std::int32_t>(keys.size()));
    return keys[static_cast<std::size_t>(index)];
}

engine::Task<engine::GameObject*> PelmoraVFXSpawnService::LoadTemplate(std::string key) {
    auto handle = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(key);
    co_await handle;
    const auto asset = handle.result();
    // A missing asset and an asset without a root end in the same error, so callers never receive
    // a null template.
    engine::GameObject* root = asset ? asset->root() : nullptr;
    if (!root) {
        throw std::runtime_error(fmt::format("Can't load VFX {0}", key));
    }
    co_return root;
}

void PelmoraVFXSpawnService::SpawnVFX(engine::Transform& target, engine::Transform* parent,
                                      std::vector<std::string> keys, bool randomPos, bool randomRotate, bool isFloat) {
    // The raw references become weak ones here, before the first wait, so the caller need not keep
    // the target or parent alive. A null parent is passed on as null.
    SpawnVFXAsync(&target.gameObject(), parent ? &parent->gameObject() : nullptr, std::move(keys), randomPos,
                  randomRotate, isFloat)
        .forget();
}

engine::Task<void> PelmoraVFXSpawnService::SpawnVFXAsync(engine::Weak<engine::GameObject> target,
                                                         engine::Weak<engine::GameObject> parent,
                                                         std::vector<std::string> keys, bool randomPos,
                                                         bool randomRotate, bool isFloat) {
    engine::Engine& engine = Engine();
    engine::Random& random = engine.random();
    engine::GameObject* prefab = co_await LoadTemplate(PickKey(keys));
    // The target may have been destroyed while the asset loaded. Its position is read only after
    // this check, so the effect appears where the target is now, not where it was at the request.
    if (!target) {
        throw std::runtime_error("The VFX target is gone");
    }
    engine::Vector3 position = target->transform().position();
    if (randomPos) {
        // The offset is up to 1 to either side and 0 to 2 upwards: a target at y 3 gives a y from
        // 3 to 5. The depth is replaced by -1, not offset, whatever the target's z.
        position.x += random.range(-1.0f, 1.0f);
        position.y += random.range(0.0f, 2.0f);
        position.z = -1.0f;
    }
    engine::Quaternion rotation = engine::identityRotation();
    if (randomRotate) {
        // Integer bounds give a tilt in whole degrees, turned about the forward axis, so the
        // effect leans within the screen plane.
        const auto degrees = static_cast<float>(random.range(-50, 50));
        rotation = glm::angleAxis(glm::radians(degrees), engine::kForward);
    }
    engine::GameObject* parentObject = parent.get();
    engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(prefab, parentObject, position, rotation);
    if (!spawned) {
        co_return;
    }
    // The tween and the delay both outlast this step, and the copy may be destroyed meanwhile, so
    // they hold it weakly.
    engine::Weak<engine::GameObject> vfx(spawned);
    if (isFloat) {
        auto getter = [vfx] { return vfx->transform().position().y; };
        auto setter = [vfx](const float& y) {
            engine::Vector3 p = vfx->transform().position();
            p.y = y;
            vfx->transform().setPosition(p);
        };
        // The getter and setter dereference the copy without a check and depend on this test to
        // end the tween once the object is gone.
        auto alive = [vfx] { return !vfx.expired(); };
        // Rises one unit from the spawn height, so a start at y 3.5 ends at 4.5. FloatSeconds is
        // shorter than LifeSeconds, which lets the rise finish before the copy is recycled below;
        // keep that order when changing either.
        engine.tweens()
            .to<float>(getter, setter, position.y + 1.0f, FloatSeconds)
            .setTarget(std::function<bool()>(alive));
    }
    framework::ObjectPoolManager& pool = framework::ObjectPoolExtensions::Manager();
    // Taken before the delay, while the copy surely belongs to this spawn, to be compared with the
    // id found afterwards.
    const std::uint64_t spawnId = pool.SpawnId(*spawned);
    co_await engine::delay(LifeSeconds);
    // Only this use of the copy goes back: it may have been returned and handed out again meanwhile.
    if (vfx && pool.SpawnId(*vfx) == spawnId) {
        pool.Recycle(*vfx);
    }
}

// Shared end of the task-returning overloads. Nothing here schedules a recycle, so the copy stays
// until someone else returns or destroys it. The result of Spawn is passed on as it is, null
// included.
engine::Task<engine::GameObject*> PelmoraVFXSpawnService::SpawnAt(engine::Vector3 position, engine::Quaternion rotation,
                                                                  engine::Weak<engine::GameObject> parent,
                                                                  std::vector<std::string> keys) {
    engine::GameObject* prefab = co_await LoadTemplate(PickKey(keys));
    engine::GameObject* parentObject = parent.get();
    co_return framework::ObjectPoolExtensions::Spawn(prefab, parentObject, position, rotation);
}

// Not a coroutine itself: position and rotation are read during the call, so the target may move
// or vanish during the load without affecting the spawn. This differs from SpawnVFXAsync, which
// reads the position after loading.
engine::Task<engine::GameObject*> PelmoraVFXSpawnService::SpawnVFX(const engine::Transform& target,
                                                                   engine::Transform* parent,
                                                                   std::vector<std::string> keys) {
    const engine::Quaternion rotation = parent ? parent->rotation() : engine::identityRotation();
    return SpawnAt(target.position(), rotation, parent ? &parent->gameObject() : nullptr, std::move(keys));
}

engine::Task<engine::GameObject*> PelmoraVFXSpawnService::SpawnVFX(engine::Vector3 position, engine::Transform* parent,
                                                                   std::vector<std::string> keys) {
    return SpawnAt(position, engine::identityRotation(), parent ? &parent->gameObject() : nullptr, std::move(keys));
}

// Without a parent the effect is unrotated, and one of the four praise keys is drawn anew on each
// call.
engine::Task<engine::GameObject*> PelmoraVFXSpawnService::SpawnEncourageVFX(const engine::Transform& target) {
    return SpawnVFX(target, nullptr, ListEncourageVFX);
}

engine::Task<engine::GameObject*> PelmoraVFXSpawnService::SpawnComboVFX(const engine::Transform& target) {
    return SpawnVFX(target, nullptr, ListComboVFX);
}

} // namespace apptemplate
