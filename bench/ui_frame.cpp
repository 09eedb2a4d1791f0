// Frames of UI screens: the game's home screen as booted headless, and a screen of 200 widgets, each as a whole
// frame and as the UI layout pass alone (the UI system runs it twice a frame: before pointer events and in late
// update).

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game_boot.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void HomeScreen(benchmark::State& state, bool layoutOnly) {
    engine::TemporaryFolder data("rr-ui-frame");
    bench::BootedGame game(data);
    if (!game.StepToHomeScreen()) {
        state.SkipWithError("the home screen did not show");
        return;
    }
    game.engine.runFrames(60); // let the screen's opening tweens end
    engine::EventSystem* events = engine::EventSystem::current(game.engine);
    engine::UiSystem* ui = events ? events->ui() : nullptr;
    if (!ui) {
        state.SkipWithError("no UI system");
        return;
    }
    for (auto _ : state) {
        if (layoutOnly) {
            ui->updateLayout();
        } else {
            game.engine.step();
        }
    }
}

void HomeScreenFrame(benchmark::State& state) {
    HomeScreen(state, false);
}
void HomeScreenLayoutPass(benchmark::State& state) {
    HomeScreen(state, true);
}
BENCHMARK(HomeScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeScreenLayoutPass)->Unit(benchmark::kMicrosecond);

engine::GameObject& Widget(engine::Engine& engine, engine::GameObject& parent, int index, bool button) {
    engine::GameObject& object = engine.createObject("widget " + std::to_string(index), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.placeTopLeft({static_cast<float>(index % 5) * 200.0f, static_cast<float>(index / 5) * 45.0f}, {180, 40});
    if (index % 3 == 2) {
        object.addComponent<engine::Text>().text = "label " + std::to_string(index);
    } else {
        object.addComponent<engine::Image>().spriteKey = "icon";
    }
    if (button) {
        object.addComponent<engine::Button>();
    }
    return object;
}

// 200 widgets (images, texts, every other one a button) on one canvas: forty rows of a background and four cells,
// either placed by layout groups (a column of rows, each row a horizontal group) or anchored where they stand.
void WidgetScreen(benchmark::State& state, bool layoutOnly) {
    const bool layoutGroups = state.range(0) != 0;
    engine::Engine engine;
    engine.createObject("EventSystem").addComponent<engine::EventSystem>();
    engine::GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<engine::RectTransform>();
    canvasObject.addComponent<engine::CanvasScaler>();
    canvasObject.addComponent<engine::Canvas>();
    engine::GameObject& column = engine.createObject("column", &canvasObject);
    column.addComponent<engine::RectTransform>().stretchToParent();
    if (layoutGroups) {
        column.addComponent<engine::VerticalLayoutGroup>().spacing = 5.0f;
    }
    int widgets = 0;
    for (int row = 0; row < 40; ++row) {
        engine::GameObject& line = Widget(engine, column, widgets++, false);
        if (layoutGroups) {
            auto& group = line.addComponent<engine::HorizontalLayoutGroup>();
            group.spacing = 10.0f;
            group.controlChildHeight = true;
        }
        for (int cell = 0; cell < 4; ++cell) {
            Widget(engine, line, widgets++, cell % 2 == 0);
        }
    }
    engine.runFrames(2);
    engine::UiSystem* ui = engine::EventSystem::current(engine)->ui();
    for (auto _ : state) {
        if (layoutOnly) {
            ui->updateLayout();
        } else {
            engine.step();
        }
    }
    state.counters["widgets"] = widgets;
}

void WidgetScreenFrame(benchmark::State& state) {
    WidgetScreen(state, false);
}
void WidgetScreenLayoutPass(benchmark::State& state) {
    WidgetScreen(state, true);
}
BENCHMARK(WidgetScreenFrame)->ArgName("layoutGroups")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetScreenLayoutPass)->ArgName("layoutGroups")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
