#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_shortcuts.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 1000;

// On each of 1,000 objects an endless sequence as a prop's idle animation would make it: a move with a scale
// joined to it, a turn after them, a pause and a callback, playing back and forth.
void buildSequences(engine::Engine& engine, int& callbacks) {
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& object = engine.createObject("prop");
        engine::Transform& transform = object.transform();
        engine::Sequence sequence = engine.tweens().sequence();
        sequence.append(engine::tweenLocalPosition(transform, {0.0f, 1.0f + static_cast<float>(i % 7), 0.0f}, 0.6))
            .join(engine::tweenLocalScale(transform, 1.2f, 0.3).setEase(engine::Ease::OutBack))
            .append(engine::tweenLocalRotation(transform, engine::Vector3{0.0f, 90.0f, 0.0f}, 0.4))
            .appendInterval(0.2)
            .appendCallback([&callbacks] { ++callbacks; })
            .setLoops(-1, engine::LoopType::Yoyo);
    }
}

// The tween phase of one frame: every sequence moves its tweens by 1/60 s.
void TweenSequences1000PerFrame(benchmark::State& state) {
    engine::log::setConsoleFallback(false);
    engine::Engine engine;
    int callbacks = 0;
    buildSequences(engine, callbacks);
    engine.step(); // every sequence has started
    for (auto _ : state) {
        engine.tweens().update();
    }
    benchmark::DoNotOptimize(callbacks);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(TweenSequences1000PerFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same 1,000 sequences, for the share the tweens take of it.
void EngineFrameWith1000Sequences(benchmark::State& state) {
    engine::log::setConsoleFallback(false);
    engine::Engine engine;
    int callbacks = 0;
    buildSequences(engine, callbacks);
    engine.step();
    for (auto _ : state) {
        engine.step();
    }
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(EngineFrameWith1000Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
