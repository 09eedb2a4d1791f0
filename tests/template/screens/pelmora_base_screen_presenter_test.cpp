/*
 * Checks the click sound that screens add to their buttons and the shared instance behind it. A
 * scene scope supplies an audio service that writes to a journal, ReInit ties the shared instance
 * to the current scene, and presses are read back from the journal. The scope must exist before
 * ReInit, and since the instance is static it would otherwise carry over from an earlier test.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/log_service.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "template/screens/pelmora_base_screen_presenter.h"
#include "template/screens/pelmora_base_screen_utils.h"
#include "template/screens/recording_audio.h"

#include <gtest/gtest.h>

namespace apptemplate {
namespace {

using testing::Click;
using testing::RecordingAudio;

// The least a screen needs: an empty view and a presenter that binds nothing, so any click comes
// from the base class.
class ButtonsView : public framework::BaseView {};

class ButtonsPresenter : public PelmoraBaseScreenPresenter<ButtonsView> {
public:
    SCREEN_INFO("ButtonsView")
    using PelmoraBaseScreenPresenter::PelmoraBaseScreenPresenter;
    engine::Task<void> BindData() override { co_return; }
};

class PelmoraScreens : public ::testing::Test {
protected:
    // A scene scope whose audio service is known only to the scope, so that it goes when the scope does.
    framework::SceneScope& BuildScope(const std::string& tag) {
        auto audio = std::make_shared<RecordingAudio>(tag, journal);
        auto install = [audio, this](framework::di::ContainerBuilder& b) {
            framework::testing::registerKernel(b);
            b.RegisterInstance<framework::ILogService>(log);
            b.RegisterInstance<framework::IAudioService>(audio);
        };
        return engine.createObject(tag).addComponent<framework::testing::TestScope>(install);
    }

    // The step carries out the destruction; only after it are the scope and its audio service
    // gone.
    void DestroyScope(framework::SceneScope& scope) {
        engine.destroy(scope.gameObject());
        engine.step();
    }

    engine::Button& AddButton(engine::GameObject& parent, const std::string& name, bool active = true) {
        engine::GameObject& o = engine.createObject(name, &parent);
        o.addComponent<engine::RectTransform>();
        auto& button = o.addComponent<engine::Button>();
        o.setActive(active);
        return button;
    }

    engine::Engine engine;
    // Declared after the engine whose scheduler it uses, so it is released first.
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    std::shared_ptr<framework::ILogService> log = std::make_shared<framework::LogService>();
    // Held by the fixture as well as by the audio services, so clicks can still be read after a
    // scope is destroyed.
    std::shared_ptr<RecordingAudio::Journal> journal = std::make_shared<RecordingAudio::Journal>();
};

TEST_F(PelmoraScreens, OnlyButtonsActiveWhenTheViewIsReadyClick) {
    framework::SceneScope& scope = BuildScope("scene");
    PelmoraBaseScreenUtils::ReInit();
    engine::GameObject& viewObject = engine.createObject("ButtonsView");
    viewObject.addComponent<engine::RectTransform>();
    auto& play = AddButton(viewObject, "Play");
    auto& panel = engine.createObject("Panel", &viewObject);
    auto& nested = AddButton(panel, "Nested");
    auto& hidden = AddButton(viewObject, "Hidden", false);
    auto& view = viewObject.addComponent<ButtonsView>();
    // Active but not under the view, so it must stay silent.
    auto& outside = AddButton(engine.createObject("Elsewhere"), "Outside");

    auto presenter = scope.Container().Instantiate<ButtonsPresenter>();
    presenter->SetView(&view);
    // Switched on only after SetView has bound the buttons, so it was passed over and remains
    // silent.
    hidden.gameObject().setActive(true);
    for (engine::Button* button : {&play, &nested, &hidden, &outside}) {
        button->press();
    }
    // Four presses give two clicks, from Play and from Nested, which lies a level deeper under an
    // active panel.
    EXPECT_EQ(*journal, (RecordingAudio::Journal{Click("scene"), Click("scene")}));

    // Each bound button clicks once per tap, however many presenters the instance serves.
    journal->clear();
    play.press();
    EXPECT_EQ(*journal, (RecordingAudio::Journal{Click("scene")}));
}

TEST_F(PelmoraScreens, InitKeepsTheInstanceAndReInitTakesTheCurrentScenesAudio) {
    framework::SceneScope& first = BuildScope("first");
    PelmoraBaseScreenUtils::ReInit();
    const auto original = PelmoraBaseScreenUtils::Instance();
    DestroyScope(first);
    BuildScope("second");

    // Init leaves an existing instance in place even though its scene has been destroyed; only
    // ReInit replaces it.
    PelmoraBaseScreenUtils::Init();
    EXPECT_EQ(PelmoraBaseScreenUtils::Instance(), original);
    PelmoraBaseScreenUtils::ReInit();
    EXPECT_NE(PelmoraBaseScreenUtils::Instance(), original);
    auto current = std::dynamic_pointer_cast<RecordingAudio>(PelmoraBaseScreenUtils::Instance()->AudioService());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->tag, "second");
}

TEST_F(PelmoraScreens, AStaleInstanceNeverReachesAFreedAudioServiceAndClicksThroughTheCurrentOne) {
    framework::SceneScope& first = BuildScope("first");
    PelmoraBaseScreenUtils::ReInit();
    auto& button = AddButton(engine.createObject("Screen"), "Play");
    // Bound once, while the first scene lives. The later presses go through this same binding.
    PelmoraBaseScreenUtils::Instance()->BindOnClickButton("/Screen", {&button});
    button.press();

    DestroyScope(first);
    // The instance does not keep the audio service alive: once the scope is destroyed it gives
    // null instead of a dangling service.
    EXPECT_EQ(PelmoraBaseScreenUtils::Instance()->AudioService(), nullptr);
    // No scene scope at all: the click plays nothing, and nothing breaks.
    button.press();
    BuildScope("second");
    button.press();
    // Two entries for three presses: the one made between the scenes adds nothing, and the last
    // finds the second scene's audio without another ReInit or binding.
    EXPECT_EQ(*journal, (RecordingAudio::Journal{Click("first"), Click("second")}));
}

} // namespace
} // namespace apptemplate
