/*
 * Times a prefab pool of 10,000 objects in two benchmarks that differ in how the objects go back.
 * Both build an engine, an asset store and a pool manager, then make a prefab and fill its pool
 * before the timed loop. Each iteration spawns the full count and returns all of it, so the next
 * one starts with the pool refilled. One benchmark recycles object by object through the pointers
 * it kept, the other with a single call.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool_manager.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Holds no data, so cloning it adds next to no cost of its own.
class Crumb : public engine::CloneableComponent<Crumb> {};

// Spawning 10,000 copies from a warm pool and recycling them all, the way a busy level reuses its props.
void SpawnAndRecycle10000(benchmark::State& state) {
    engine::log::setConsoleFallback(false);
    engine::Engine engine;
    auto store = std::make_shared<engine::AssetStore>(engine);
    framework::ObjectPoolManager manager(std::make_shared<framework::GameAssets>(store));
    engine::GameObject& prefab = engine.createObject("crumb");
    prefab.addComponent<Crumb>();
    constexpr int kCount = 10000;
    // Sized to one iteration's spawns, so that filling the pool stays outside the timed loop.
    manager.CreatePool(&prefab, kCount);
    std::vector<engine::GameObject*> out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            out[static_cast<std::size_t>(i)] =
                manager.Spawn(&prefab, engine::Vector3{static_cast<float>(i), 0.0f, 0.0f});
        }
        for (auto* obj : out) {
            manager.Recycle(*obj);
        }
    }
    // One item is a spawn together with its recycle.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(SpawnAndRecycle10000)->Unit(benchmark::kMillisecond);

// The same through RecycleAll, as the return to the home screen does.
void SpawnThenRecycleAll10000(benchmark::State& state) {
    engine::log::setConsoleFallback(false);
    engine::Engine engine;
    auto store = std::make_shared<engine::AssetStore>(engine);
    framework::ObjectPoolManager manager(std::make_shared<framework::GameAssets>(store));
    engine::GameObject& prefab = engine.createObject("crumb");
    prefab.addComponent<Crumb>();
    constexpr int kCount = 10000;
    manager.CreatePool(&prefab, kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            benchmark::DoNotOptimize(manager.Spawn(&prefab));
        }
        manager.RecycleAll();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(SpawnThenRecycleAll10000)->Unit(benchmark::kMillisecond);

} // namespace
