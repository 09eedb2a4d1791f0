/*
 * Measures scrolling a virtual list of many items, once with a uniform cell size and once with a
 * size per item. The setup builds a canvas and a list, supplies callbacks that create and bind
 * cells, and runs one engine frame. The timed loop then only moves the offset and refreshes the
 * list, without stepping the engine.
 */
#include "engine/ui/scroll_list.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

namespace {

// A long list in a 1000x500 canvas, scrolled a little every frame so that cells leave, are reused and are bound
// again. With per-item sizes every item has its own height, as in a list of mixed rows.
void ScrollThroughLongList(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const bool ownSizes = state.range(1) != 0;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    ui.setScreenSize({1000.0f, 500.0f});
    engine::GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<engine::RectTransform>();
    canvasObject.addComponent<engine::CanvasScaler>().referenceResolution = {1000.0f, 500.0f};
    canvasObject.addComponent<engine::Canvas>().screenSize = {1000.0f, 500.0f};

    engine::GameObject& listObject = engine.createObject("list", &canvasObject);
    listObject.addComponent<engine::RectTransform>().placeTopLeft({0, 0}, {1000, 500});
    auto& list = listObject.addComponent<engine::ScrollList>();
    list.cellSize = 80;
    list.createCell = [&engine](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& cell = engine.createObject("cell", &parent);
        cell.addComponent<engine::RectTransform>();
        cell.addComponent<engine::Image>();
        return cell;
    };
    int bound = 0;
    list.bindCell = [&bound](engine::GameObject&, int) { ++bound; };
    list.setItemCount(items);
    if (ownSizes) {
        for (int i = 0; i < items; ++i) {
            // Sizes cycle through 60, 70, 80, 90 and 100. They average 80, the uniform cell size,
            // so both variants scroll through the same total length.
            list.setItemSize(i, 60.0f + static_cast<float>(i % 5) * 10.0f);
        }
    }
    engine.step();

    float offset = 0.0f;
    for (auto _ : state) {
        // Less than any cell's size, so many steps move the cells without bringing in a new one.
        offset += 37.0f;
        if (offset > list.maxOffset()) {
            // Starts again from the top once the end is passed.
            offset = 0.0f;
        }
        list.setScrollOffset(offset);
        list.refresh();
    }
    benchmark::DoNotOptimize(bound);
    state.SetItemsProcessed(state.iterations());
}
// The arguments are the item count and whether items have their own sizes.
BENCHMARK(ScrollThroughLongList)->Args({10000, 0})->Args({10000, 1});

} // namespace
