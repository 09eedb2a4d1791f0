// One frame of the player on a floor: the rat walking in a circle under a held stick, its twelve-state machine,
// the ground check, the physics step, the four orbit cameras with their brain, the input reader and the
// on-screen controls.

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "framework/di/container.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus_registration.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_control.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_world.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/shell/services/component_locator_service.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// Setup runs in a fixed order: floor, player world, container, injection, and only then the first
// frames. The components therefore have their services before the engine steps them. Only the
// stick write and the engine step are timed.
void PlayerFrame(benchmark::State& state) {
    // Declared ahead of the engine because locals are destroyed in reverse order. It stays empty
    // until the world is built, and the assignment below fills it.
    std::shared_ptr<framework::di::Scope> scope; // outlives the engine
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().activeScene();
    game::BuildFloor(scene, {200.0f, 0.2f, 200.0f});
    // RR_SOURCE_DIR is a string literal joined to the path at compile time, so the settings come
    // from the source tree whatever the working directory is.
    const auto settings = game::PlayerRatSettings::Load(engine::Resources(RR_SOURCE_DIR "/resources"));
    game::PlayerWorld world = game::BuildPlayerWorld(scene, settings, engine::InputSystem::of(engine));
    scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
        b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
        framework::RegisterSignalBus(b);
        // The data objects are registered as ready instances, freshly constructed, so this setup
        // reads no save and each run starts from the same default state.
        b.RegisterInstance(std::make_shared<game::GameData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::UserLocalData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::TutorialData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::GameModeBlueprint>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::MiniGameBlueprint>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::ListAchievementData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::ListMiniGameData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::ListWeaponData>()).AsSelf();
        b.RegisterInstance(std::make_shared<game::ListQuestData>()).AsSelf();
        b.Register<game::LocalDataHandleService>(framework::di::Lifetime::Singleton).AsSelf();
        b.Register<game::ComponentLocatorService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
    });
    // Takes the scene rather than the world struct, so the player objects must already be in it
    // when this runs.
    game::InjectPlayerWorld(*scope, scene);
    // Thirty untimed frames let start-up work finish before the measurement.
    engine.runFrames(30);
    // Set once for the whole run and not on an instance, so it holds the pull at full while the
    // loop changes only the stick's direction.
    game::SuperJoystick::PullMagnitude = 1.0f;
    engine::InputSystem& input = engine::InputSystem::of(engine);
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The angle grows by 0.01 radians a frame, so a full turn takes about 628 frames. The sine
        // and cosine pair keeps the stick at length 1 throughout.
        const float a = static_cast<float>(frame++) * 0.01f;
        // Written before the step, so that the frame about to run can read it.
        input.write("<Gamepad>/leftStick", engine::Vector2{std::sin(a), std::cos(a)});
        engine.step();
    }
    benchmark::DoNotOptimize(world.rat->transform().position());
}
BENCHMARK(PlayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
