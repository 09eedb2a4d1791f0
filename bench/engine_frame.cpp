/*
 * Times Engine::step on an empty engine and on one with 2000 objects that each do a tiny update,
 * so the difference shows what the objects cost.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class Spinner : public engine::CloneableComponent<Spinner> {
public:
    float angle = 0.0f;

protected:
    void update() override { angle += static_cast<float>(engine().time().deltaTime); }
};

void EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        engine.step();
    }
}
BENCHMARK(EmptyFrame);

void FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.createObject("spinner " + std::to_string(i)).addComponent<Spinner>();
    }
    // Kept out of the timed loop, so first-frame work does not count.
    engine.step(); // starts
    for (auto _ : state) {
        engine.step();
    }
    // An item is one object's update: 10 steps of 2000 objects make 20000.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(2000);

} // namespace
