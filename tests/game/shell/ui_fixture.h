/*
 * Gives a test a live engine, a recording log and a dependency scope that holds the screen manager
 * and the signal bus. A test calls build first, then start to initialise the services, then frames
 * or seconds to let time pass. The scope and the bus are null until build has run. Templates can
 * be added before or after build, since their registry exists from construction.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/log_service.h"
#include "framework/di/container_adapter.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/ui/register_screen_manager.h"
#include "framework/ui/root_ui_canvas.h"
#include "framework/ui/screen_manager.h"
#include "framework/ui/ui_runtime.h"
#include "framework/ui/view_templates.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game::testing {

// Keeps the text of each call in arrival order and drops level and colour, so a test can search
// one list whatever the severity was.
class RecordingLog : public framework::ILogService {
public:
    void Log(std::string_view s, framework::LogLevel) override { lines.emplace_back(s); }
    void LogWithColor(std::string_view s, std::optional<engine::Color>) override { lines.emplace_back(s); }
    void Warning(std::string_view s) override { lines.emplace_back(s); }
    void Error(std::string_view s) override { lines.emplace_back(s); }
    void Exception(const std::exception& e) override { lines.emplace_back(e.what()); }
    void Exception(const std::exception& e, std::string_view) override { Exception(e); }
    std::vector<std::string> lines;
};

// A headless root canvas and the screen manager in one scope; `extra` adds the test's own registrations.
class UIFixture : public ::testing::Test {
protected:
    using Install = std::function<void(framework::di::ContainerBuilder&)>;

    void build(const Install& extra) {
        root.addComponent<engine::RectTransform>();
        root.addComponent<framework::RootUICanvas>();
        runtime->engine = &engine;
        // Read at call time, not here: the scope is still null when this function is stored and is
        // assigned by the statement that follows.
        runtime->currentContainer = [this] { return scope->Resolve<framework::IDependencyContainer>(); };
        scope = framework::di::Scope::CreateRoot([&](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            b.Register<framework::ContainerAdapter>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
            b.RegisterInstance<framework::ILogService>(log);
            b.RegisterInstance<framework::IViewTemplates>(templates);
            b.RegisterInstance<framework::UIRuntime>(runtime);
            framework::RegisterScreenManager(b);
            // The test's registrations come last, after the framework's own are in the builder.
            extra(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
    }

    // The scope's services initialise, as on the first frame after a scope's build.
    void start() { scope->Start(); }

    // Scenes shut down while the scope is still alive, so objects that use its services can still
    // reach them. The scope is null if the test never called build.
    ~UIFixture() override {
        engine.scenes().shutdown();
        if (scope) {
            scope->Dispose();
        }
    }

    // A view template: a stretched rect with a canvas group and the view, plus what `fill` adds.
    template <typename TView>
    void addView(const std::string& key, std::function<void(engine::GameObject&)> fill = {}) {
        // The key and the fill function are captured by copy, because the builder runs long after
        // addView has returned.
        templates->Register(key, [this, key, fill](engine::GameObject& parent) -> engine::GameObject& {
            engine::GameObject& o = engine.createObject(key, &parent);
            o.addComponent<engine::RectTransform>().stretchToParent();
            if (fill) {
                fill(o);
            }
            // The view goes on after `fill`, so the parts it may look for on its object are
            // already there.
            o.addComponent<TView>();
            return o;
        });
    }

    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runSeconds(s); }

    // Declaration order matters: the scheduler scope and the root object are both made from the
    // engine, so it must be constructed before them and destroyed after them.
    engine::Engine engine;
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    engine::GameObject& root = engine.createObject("RootUICanvas");
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<framework::ViewTemplateRegistry> templates = std::make_shared<framework::ViewTemplateRegistry>();
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
};

} // namespace game::testing
