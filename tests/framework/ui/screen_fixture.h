/*
 * Shared ground for the screen tests: recording versions of the log and audio services, a small
 * set of views and presenters, and a fixture that puts a real screen manager into a headless
 * engine. A test opens a presenter through the manager, which builds the view from a registered
 * template. The presenter counts its binds, and the show signal adds its path to a list in the
 * fixture. Nothing advances by itself, so tests step frames through the helpers until a task is
 * done.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/log_service.h"
#include "framework/audio/audio_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/register_screen_manager.h"
#include "framework/ui/root_ui_canvas.h"
#include "framework/ui/screen_manager.h"
#include "framework/ui/ui_screen_transition.h"
#include "framework/ui/view_templates.h"
#include "tests/framework/scope_helpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace framework::testing {

// Turns each call into one line with a word for its kind, so Warning("x") becomes "warning x".
// Level and color are dropped, and a test can compare the lines as plain strings.
class RecordingLog : public ILogService {
public:
    void Log(std::string_view s, LogLevel) override { lines.push_back("log " + std::string(s)); }
    void LogWithColor(std::string_view s, std::optional<engine::Color>) override {
        lines.push_back("color " + std::string(s));
    }
    void Warning(std::string_view s) override { lines.push_back("warning " + std::string(s)); }
    void Error(std::string_view s) override { lines.push_back("error " + std::string(s)); }
    void Exception(const std::exception& e) override { lines.push_back(std::string("exception ") + e.what()); }
    // Leaves out the extra text, so both overloads record the same line for the same exception.
    void Exception(const std::exception& e, std::string_view) override { Exception(e); }
    std::vector<std::string> lines;
};

// Writes down the one-shot sounds asked for; everything else does nothing.
class RecordingAudio : public IAudioService {
public:
    // Records the name alone; the last... fields keep their values from an earlier call to the
    // other overload.
    void PlaySound(const std::string& name, engine::AudioSource&) override { sounds.push_back(name); }
    void PlaySound(const std::string& name, bool isLoop, float volumeScale, float fadeSeconds,
                   bool isAverage) override {
        sounds.push_back(name);
        lastLoop = isLoop;
        lastVolume = volumeScale;
        lastFade = fadeSeconds;
        lastAverage = isAverage;
    }
    void PlayAudioClip(std::shared_ptr<engine::AudioClip>, bool, float, float, bool) override {}
    void StopAllSound() override {}
    void StopAll() override {}
    void PlayPlayList(const std::string&, bool, float, float, bool) override {}
    void PlayPlayList(std::shared_ptr<engine::AudioClip>, bool, float, float, bool) override {}
    void StopPlayList() override {}
    void SetPlayListTime(float) override {}
    float GetPlayListTime() override { return 0.0f; }
    void SetPlayListPitch(float) override {}
    void SetPlayListLoop(bool) override {}
    void PausePlayList() override {}
    void ResumePlayList() override {}
    bool IsPlayingPlayList() override { return false; }
    void StopAllPlayList() override {}
    void PauseEverything() override {}
    void ResumeEverything() override {}

    std::vector<std::string> sounds;
    // The four start values are the opposite of what a plain button click passes (no loop, volume
    // 1, fade 1, no average), so checks on them cannot pass before a sound was really asked for.
    bool lastLoop = true;
    float lastVolume = 0.0f;
    float lastFade = 0.0f;
    bool lastAverage = true;
};

// The views add nothing to the base. They are separate types so that each presenter has a view
// class of its own, which its template puts on the object.
class HomeView : public BaseView {};
class ShopView : public BaseView {};
class StatsView : public BaseView {};
class AlertView : public BaseView {};
class RewardView : public BaseView {};
class BubbleView : public BaseView {};

struct StatsModel {
    int coins = 0;
};

// Counts binds and disposals so tests can see every open and close.
template <typename Base>
class Counting : public Base {
public:
    using Base::Base;
    // Raised by the derived presenters in their BindData, so a new presenter has to do this
    // itself.
    int binds = 0;
    int disposes = 0;
    // Counts only; the base's Dispose is not called from here.
    void Dispose() override { ++disposes; }
};

class HomePresenter : public Counting<BaseScreenPresenter<HomeView>> {
public:
    using Counting::Counting;
    // The string is the key under which the fixture registers the template, and also what ends up
    // in the list of shown screens, so it must match in all three places.
    SCREEN_INFO("HomeView")
    engine::Task<void> BindData() override {
        // Nothing is awaited, but the co_return below is what makes this function a coroutine that
        // yields a Task.
        ++binds;
        co_return;
    }
};

class ShopPresenter : public Counting<BaseScreenPresenter<ShopView>> {
public:
    using Counting::Counting;
    SCREEN_INFO("ShopView")
    engine::Task<void> BindData() override {
        ++binds;
        co_return;
    }
};

class StatsPresenter : public Counting<BaseScreenPresenter<StatsView, StatsModel>> {
public:
    using Counting::Counting;
    SCREEN_INFO("StatsView")
    using BaseScreenPresenter::BindData;
    // Overriding one BindData hides the base's other overloads of that name; the using line above
    // keeps them visible.
    engine::Task<void> BindData(std::shared_ptr<StatsModel> model) override {
        ++binds;
        // Copies the value so a test can tell which model arrived. The pointer is not checked, so
        // this presenter must be opened with a model.
        lastCoins = model->coins;
        co_return;
    }
    // Means no bind so far; zero would not do, as it is the default of StatsModel.
    int lastCoins = -1;
};

class AlertPresenter : public Counting<BasePopupPresenter<AlertView>> {
public:
    using Counting::Counting;
    POPUP_INFO("AlertView")
    engine::Task<void> BindData() override {
        ++binds;
        co_return;
    }
};

class RewardPresenter : public Counting<BasePopupPresenter<RewardView, StatsModel>> {
public:
    using Counting::Counting;
    POPUP_INFO("RewardView")
    using BasePopupPresenter::BindData;
    // Takes a model but does not look at it, so here the count is the only trace of a bind.
    engine::Task<void> BindData(std::shared_ptr<StatsModel>) override {
        ++binds;
        co_return;
    }
};

class BubblePresenter : public Counting<BasePopupPresenter<BubbleView>> {
public:
    using Counting::Counting;
    // Passes three more flags than the other popups, which leave them at the macro's defaults.
    POPUP_INFO("BubbleView", true, true, true)
    engine::Task<void> BindData() override {
        ++binds;
        co_return;
    }
};

// A headless scene with a root canvas and its three layers, the screen manager in an application scope, and
// view templates whose transitions take 0.1 s of unscaled time.
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        // Static state that an earlier test in the same process may have left behind.
        SceneDirector::CurrentSceneName.clear();
        root.addComponent<engine::RectTransform>();
        auto& canvas = root.addComponent<RootUICanvas>();
        // The canvas gets plain pointers to the three layer objects that are members below, so
        // tests can compare a view's parent with them.
        canvas.rootUIShowTransform = &show;
        canvas.rootUIClosedTransform = &closed;
        canvas.rootUIOverlayTransform = &overlay;
        addTemplate<HomeView>("HomeView");
        addTemplate<ShopView>("ShopView");
        addTemplate<StatsView>("StatsView");
        addTemplate<AlertView>("AlertView");
        addTemplate<RewardView>("RewardView");
        addTemplate<BubbleView>("BubbleView");
        runtime->engine = &engine;
        // Looks the scope up at call time, because it is still empty at this point and is assigned
        // just below.
        runtime->currentContainer = [this] { return app->Resolve<IDependencyContainer>(); };
        app = di::Scope::CreateRoot([this](di::ContainerBuilder& b) {
            registerKernel(b);
            b.RegisterInstance<ILogService>(log);
            b.RegisterInstance<IViewTemplates>(templates);
            b.RegisterInstance<UIRuntime>(runtime);
            b.RegisterInstance<IAudioService>(audio);
            RegisterScreenManager(b);
        });
        // Kept as the concrete class, so tests can also call Tick on it. The cast would give null
        // if the scope registered another implementation.
        manager = std::dynamic_pointer_cast<ScreenManager>(app->Resolve<IScreenManager>());
        bus = app->Resolve<SignalBus>();
        // Subscribed before a test can open a screen, so the list starts with the first one shown.
        bus->Subscribe<&ScreenFixture::OnShow>(this);
    }
    ~ScreenFixture() override {
        // Views go while the scope still exists: their destruction reaches the bus.
        engine.scenes().shutdown();
        bus->Unsubscribe<&ScreenFixture::OnShow>(this);
        app->Dispose();
    }

    template <typename TView>
    void addTemplate(const std::string& key) {
        // The builder outlives this call, so the key is copied. The counter goes up when a view is
        // built, not when it is opened: a view that is shown again from an existing object leaves
        // it unchanged.
        templates->Register(key, [this, key](engine::GameObject& parent) -> engine::GameObject& {
            ++viewsBuilt;
            engine::GameObject& o = engine.createObject(key, &parent);
            o.addComponent<engine::RectTransform>().stretchToParent();
            UIScreenTransition::AddTo(o, 0.1, 0.1);
            o.addComponent<TView>();
            return o;
        });
    }

    // Adds an entry for each show, repeats included: closing the shop above the home screen gives
    // HomeView, ShopView, HomeView.
    void OnShow(const ScreenShowSignal& s) { shown.emplace_back(s.ScreenPresenter->GetScreenInfo().ScreenPath); }

    // Steps frames until the task is done (at most 10 s of frames) and returns its result.
    template <typename T>
    T run(engine::Task<T> task) {
        for (int i = 0; i < 600 && !task.isCompleted(); ++i) {
            engine.step();
        }
        EXPECT_TRUE(task.isCompleted());
        return task.get();
    }
    void run(engine::Task<void> task) {
        for (int i = 0; i < 600 && !task.isCompleted(); ++i) {
            engine.step();
        }
        ASSERT_TRUE(task.isCompleted());
        // There is no value to return, but get() is still called so that an exception inside the
        // coroutine reaches the test.
        task.get();
    }
    void frames(int n) { engine.runFrames(n); }

    // Returns once the open has completed, so the presenter is ready to use. To watch the steps in
    // between, call the manager directly and step frames by hand.
    template <typename T>
    std::shared_ptr<T> open(bool ignoreTimeScale = false, bool ignoreQueue = false) {
        return run(manager->OpenScreen<T>(ignoreTimeScale, ignoreQueue));
    }

    // Declared first because the members below are created from it; being destroyed last, it also
    // outlives them.
    engine::Engine engine;
    // Tests start coroutines between frames, as game code does from inside callbacks.
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    // A reference to an object that the engine owns. The three layers below take it as their
    // parent, so it has to come before them.
    engine::GameObject& root = engine.createObject("RootUICanvas");
    engine::GameObject& show = engine.createObject("Show", &root);
    engine::GameObject& closed = engine.createObject("Closed", &root);
    engine::GameObject& overlay = engine.createObject("Overlay", &root);
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<ViewTemplateRegistry> templates = std::make_shared<ViewTemplateRegistry>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<UIRuntime> runtime = std::make_shared<UIRuntime>();
    std::shared_ptr<di::Scope> app;
    std::shared_ptr<ScreenManager> manager;
    std::shared_ptr<SignalBus> bus;
    std::vector<std::string> shown;
    int viewsBuilt = 0;
};

} // namespace framework::testing
