#pragma once

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "framework/di/container.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"
#include "game/player/camera/camera_effect_control.h"
#include "game/player/camera/camera_follow.h"
#include "game/player/camera/freelook_camera_control.h"
#include "game/player/camera/line_renderer_control.h"
#include "game/player/camera/moving_platform.h"
#include "game/player/camera/player_camera.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/input/input_reader.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_world.h"
#include "hand_services.h"
#include "signal_recorder.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// The rat on a floor built in code, with its cameras and controls, filled by hand as the world's scope would fill
// it, and scripted input feeding the engine's input system.
class PlayerOnFloor : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scenes().activeScene();
        BuildFloor(scene, {60.0f, 0.2f, 60.0f});
        settings = PlayerRatSettings::Load(engine::Resources(RR_SOURCE_DIR "/resources"));
        world = BuildPlayerWorld(scene, settings, engine::InputSystem::of(engine));
        inject(scene);
        SuperJoystick::PullMagnitude = 0.0f;
        source = engine::InputSystem::of(engine).addSource(script);
        engine.runFrames(30); // the rat settles on the floor
    }

    // The world scope's part: the kernel, the saved data and its facade, the component cache.
    void inject(engine::Scene& scene) {
        scope = framework::di::Scope::CreateRoot([this](framework::di::ContainerBuilder& b) {
            framework::testing::registerKernel(b);
            registerSavedProgress(b, gameData, userData, tutorialData);
            registerHandServices(b, store, engine::PhysicsSystem::of(engine), notices);
        });
        bus = scope->Resolve<framework::SignalBus>();
        localData = scope->Resolve<LocalDataHandleService>();
        InjectPlayerWorld(*scope, scene);
    }

    PlayerControl& control() { return *world.control; }
    PlayerMovementController& movement() { return control().movement(); }
    PlayerJetpack& jetpack() { return *control().jetpack.get(); }
    SwitchCameraControl& cameras() { return *world.cameras; }
    engine::Vector3 position() const { return world.rat->transform().position(); }
    std::string state() const {
        const auto name = world.control->StateMachine->CurrentStateName();
        return name ? std::string(*name) : std::string();
    }
    // Frames from now, as the script counts them.
    std::int64_t at(double seconds) const {
        return script.framesFed() + static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    }

    // Presses the movement stick at a screen point and drags it `pull` screen pixels along `direction` once the
    // stick has armed (its background glides under the finger for 0.1 s).
    void pullStick(double fromSeconds, double toSeconds, engine::Vector2 direction, float pull) {
        SuperJoystick* stick = world.stick;
        const engine::Vector2 press{250.0f, 1500.0f};
        const engine::Vector2 to = press + glm::normalize(direction) * pull;
        script.call(at(fromSeconds), [stick, press] {
            engine::PointerEventData e;
            e.position = press;
            stick->onPointerDown(e);
        });
        script.call(at(fromSeconds + 0.2), [stick, to] {
            engine::PointerEventData e;
            e.position = to;
            stick->onDrag(e);
        });
        script.call(at(toSeconds), [stick, to] {
            engine::PointerEventData e;
            e.position = to;
            stick->onPointerUp(e);
        });
    }

    // Outlives the engine, so the components leave the bus before it goes.
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<GameData> gameData = [] {
        auto d = std::make_shared<GameData>();
        d->Init();
        return d;
    }();
    std::shared_ptr<UserLocalData> userData = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorialData = std::make_shared<TutorialData>();
    engine::Engine engine;
    engine::AssetStore store{engine};
    std::shared_ptr<RecordingNotices> notices = std::make_shared<RecordingNotices>();
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<LocalDataHandleService> localData;
    PlayerRatSettings settings;
    PlayerWorld world;
    engine::ScriptedInput script;
    engine::Connection source;
};

} // namespace game::testing
