#pragma once

#include "engine/core/engine.h"
#include "engine/events/reactive.h"
#include "framework/di/container.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/ui_runtime.h"
#include "game/tutorial/tutorial_service.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

// A screen manager for worlds built without user interface: opening a screen is written down and fails, as the
// real manager does for a presenter it cannot make; closing does nothing.
class NoScreens : public framework::IScreenManager {
public:
    engine::ReactiveProperty<std::shared_ptr<framework::IScreenPresenter>>& CurrentActiveScreen() override {
        return current_;
    }
    framework::RootUICanvas* GetRootUICanvas() override { return nullptr; }
    engine::GameObject* CurrentRootScreen() override { return nullptr; }
    engine::GameObject* CurrentHiddenRoot() override { return nullptr; }
    engine::GameObject* CurrentOverlayRoot() override { return nullptr; }
    engine::Task<void> CloseCurrentScreen() override { co_return; }
    void CloseAllScreen() override {}
    engine::Task<void> CloseAllScreenAsync() override { co_return; }
    void CleanUpAllScreen() override {}
    bool IsAnyPopupOpen() const override { return false; }
    engine::Task<std::shared_ptr<framework::IScreenPresenter>> GetScreenCore(framework::ScreenClass) override {
        co_return nullptr;
    }
    engine::Task<std::shared_ptr<framework::IScreenPresenter>>
    OpenScreenCore(framework::ScreenClass screenClass, framework::OpenAction, bool, bool, bool) override {
        opened.emplace_back(screenClass.shortName);
        co_return nullptr;
    }

    std::vector<std::string> opened;

private:
    engine::ReactiveProperty<std::shared_ptr<framework::IScreenPresenter>> current_;
};

// The user interface's runtime on a world's engine, with nothing of its own to show.
inline std::shared_ptr<framework::UIRuntime> uiRuntimeOn(engine::Engine& engine) {
    auto runtime = std::make_shared<framework::UIRuntime>();
    runtime->engine = &engine;
    return runtime;
}

// The tutorial's steps standing in a world without screens: they get its counter, and no screens to open.
inline void registerScreenlessTutorial(framework::di::ContainerBuilder& b, std::shared_ptr<NoScreens> screens,
                                       std::shared_ptr<framework::UIRuntime> uiRuntime) {
    b.RegisterInstance<framework::IScreenManager>(std::move(screens));
    b.RegisterInstance(std::move(uiRuntime)).AsSelf();
    b.Register<TutorialService>(framework::di::Lifetime::Singleton).AsSelf();
}

} // namespace game::testing
