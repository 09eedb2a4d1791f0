/*
 * Drives the button and pointer sound widgets against a real AudioService, resolved from a
 * dependency scope over an in-memory asset store. The fixture fills the store, builds and starts
 * the scope, and keeps the service at hand. The tests then put widgets on new objects, send
 * presses and pointer events by hand, and read the result from particle objects, captured log
 * lines or the audio source found under a sound's name.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "framework/app/log_service.h"
#include "framework/audio/audio_service.h"
#include "framework/audio/audio_templates.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/ui/mech_sfx.h"
#include "framework/userdata/user_data_signals.h"
#include "tests/framework/scope_helpers.h"

#include <gtest/gtest.h>

namespace framework::testing {
namespace {

// The real audio service over an asset store holding the two sounds the widgets play.
class MechSfx : public ::testing::Test {
protected:
    MechSfx() {
        AddAudioSourceTemplate(*store);
        store->addAudioClip("btn_team_menu_select", 1.0);
        store->addAudioClip("hover", 1.0);
        app = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
            registerKernel(b);
            // The engine is a member of the fixture, so the shared pointer gets a deleter that
            // does nothing; the default one would call delete on an object that new never made.
            b.RegisterInstance(std::shared_ptr<engine::Engine>(&engine, [](engine::Engine*) {}));
            b.RegisterInstance(store);
            b.RegisterInstance(std::make_shared<SoundSetting>());
            b.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<ObjectPoolManager>(di::Lifetime::Singleton).AsSelf();
            b.Register<SoundManager>(di::Lifetime::Singleton).AsSelf();
            b.Register<AudioService>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
            b.Register<LogService>(di::Lifetime::Singleton).AsImplementedInterfaces();
            DeclareSignal<UserDataLoadedSignal>(b);
        });
        app->Start();
        audio = app->Resolve<AudioService>();
    }
    // Scene objects are destroyed while the scope is still undisposed, so a widget that touches a
    // service on its way out still finds it.
    ~MechSfx() override {
        engine.scenes().shutdown();
        app->Dispose();
    }
    // Runs two frames before looking, which gives a requested sound time to get its source.
    // Calling it therefore also moves the rest of the engine on.
    bool playing(const std::string& name) {
        engine.runFrames(2);
        return audio->SourceOf(name) != nullptr;
    }
    engine::GameObject& particle(const std::string& name, bool active) {
        auto& o = engine.createObject(name);
        o.setActive(active);
        return o;
    }

    engine::LogCapture logs;
    engine::Engine engine;
    // Must stay below the engine: members are destroyed in reverse order, so this ends before the
    // scheduler it refers to.
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<di::Scope> app;
    std::shared_ptr<AudioService> audio;
};

TEST_F(MechSfx, ButtonClickPlaysItsSoundAndFiresThePressParticles) {
    auto& object = engine.createObject("Play");
    auto& button = object.addComponent<engine::Button>();
    auto& mech = object.addComponent<MechButton>();
    auto& press = particle("press", false);
    mech.pressParticles = {&press};
    EXPECT_EQ(mech.sfxName, "btn_team_menu_select");
    // The button was never handed to the widget; it has to find the one on its own object.
    EXPECT_EQ(mech.Btn(), &button);
    button.press();
    EXPECT_TRUE(press.activeSelf());
    EXPECT_TRUE(playing("btn_team_menu_select"));
}

TEST_F(MechSfx, AnEmptySoundNameIsLoggedWithTheObjectsName) {
    auto& object = engine.createObject("Mute");
    auto& button = object.addComponent<engine::Button>();
    object.addComponent<MechButton>().sfxName.clear();
    button.press();
    EXPECT_TRUE(logs.contains("Mute missing sfx"));
    EXPECT_FALSE(playing("btn_team_menu_select"));
}

TEST_F(MechSfx, HoverParticlesNeedTheHoverFlagAndAnInteractableButton) {
    auto& object = engine.createObject("Shop");
    auto& button = object.addComponent<engine::Button>();
    auto& mech = object.addComponent<MechButton>();
    auto& hover = particle("hover", false);
    auto& appear = particle("appear", false);
    auto& idle = particle("idle", false);
    mech.hoverParticles = {&hover};
    mech.appearParticles = {&appear};
    mech.defaultParticles = {&idle};
    mech.onPointerEnter({});
    EXPECT_FALSE(hover.activeSelf());
    // Shows the idle particles and also lets hover through: the enter before this call changed
    // nothing, while the last one, with the button interactable again, does.
    mech.SetDefaultParticleActive(true);
    EXPECT_TRUE(idle.activeSelf());
    button.interactable = false;
    mech.onPointerEnter({});
    EXPECT_FALSE(hover.activeSelf());
    button.interactable = true;
    mech.onPointerEnter({});
    EXPECT_TRUE(hover.activeSelf());
    mech.onPointerExit({});
    EXPECT_FALSE(hover.activeSelf());
    // Switches the appear particles on first, so the check below is about SetDisableAllFx turning
    // them off and not about their starting state.
    mech.EnableAppearParticle();
    mech.SetDisableAllFx();
    EXPECT_FALSE(appear.activeSelf());
    EXPECT_FALSE(idle.activeSelf());
    EXPECT_FALSE(mech.isActiveHover);
}

TEST_F(MechSfx, PointerEventPlaysOnEnter) {
    // No button is added here; this widget plays from the pointer event alone.
    auto& mech = engine.createObject("Tab").addComponent<MechPointerEvent>();
    mech.sfxName = "hover";
    mech.onPointerEnter({});
    EXPECT_TRUE(playing("hover"));
}

} // namespace
} // namespace framework::testing
