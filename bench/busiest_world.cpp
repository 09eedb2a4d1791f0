// One frame of the busiest world: the game booted headless, Play pressed, and the world "Env" running with the
// rat, the kitchen, six customers (five regular and the special one) at their visits, the dog on its rounds and
// every prop of the file, with physics, navigation, the characters' sight and the heads-up display's logic. The
// frames are timed one by one, so the median and the 99th percentile are reported beside the mean.
#include "game_boot.h"

#include "engine/log/log.h"
#include "game/world/restaurant_manager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kBusiestCustomers = 5;

void BusiestWorldFrame(benchmark::State& state) {
    engine::log::setEnabled(false);
    engine::TemporaryFolder data("rr-busiest-world");
    bench::BootedGame game(data);
    if (!game.StepToHomeScreen() || !game.StepIntoPlay()) {
        state.SkipWithError("the game did not reach its world");
        return;
    }
    auto* restaurant = game.engine.scenes().findObjectOfType<game::RestaurantManager>();
    if (!restaurant) {
        state.SkipWithError("the world has no restaurant");
        return;
    }
    for (int i = restaurant->maxCustomer; i < kBusiestCustomers; ++i) {
        ++restaurant->maxCustomer;
        restaurant->SpawnCustomer().forget();
    }
    game.engine.runFrames(600); // the customers walk in and sit down
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.engine.step();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["customers"] = static_cast<double>(restaurant->customers->size()) + 1.0;
}
BENCHMARK(BusiestWorldFrame)->Unit(benchmark::kMicrosecond)->Iterations(10000);

} // namespace
