// The world "Env" from its file to its first frame: reading and parsing resources/World/Env.json, building every
// object into a freshly loaded scene (with its navigation mesh), and the first frame (every component's start,
// the first physics step, the room volumes taking in what stands in them). The player's own objects are not part
// of the file and are left out.
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/world/world_layout.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void EnvFromFileToFirstFrame(benchmark::State& state) {
    engine::log::setEnabled(false); // the world's components log that no scope filled them
    const engine::Resources resources(RR_SOURCE_DIR "/resources");
    for (auto _ : state) {
        engine::Engine engine;
        engine::AssetStore store(engine);
        const auto text = resources.loadText("World/Env");
        auto layout = std::make_shared<game::WorldLayout>(game::WorldLayout::Parse(*text, "World/Env"));
        layout->RegisterTemplates(store);
        engine.scenes().registerScene("Env", [layout](engine::Scene& scene) { layout->Build(scene); });
        engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
        benchmark::DoNotOptimize(engine::NavMeshSystem::of(engine).navMesh().isBuilt());
        engine.step();
    }
    engine::log::setEnabled(true);
}
BENCHMARK(EnvFromFileToFirstFrame)->Unit(benchmark::kMillisecond);

void ParseEnvFile(benchmark::State& state) {
    const auto text = engine::Resources(RR_SOURCE_DIR "/resources").loadText("World/Env");
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::WorldLayout::Parse(*text, "World/Env"));
    }
}
BENCHMARK(ParseEnvFile)->Unit(benchmark::kMicrosecond);

} // namespace
