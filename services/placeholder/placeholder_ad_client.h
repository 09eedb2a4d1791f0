#pragma once

#include "engine/random/random.h"

#include <deque>
#include <random>
#include <string_view>

namespace services {

// What the placeholder network's player does once a placeholder ad is on screen.
enum class PlaceholderPlay {
    WaitForPlayer, // nothing until someone presses the template's buttons
    Watch,         // presses the reward button (rewarded only), then the close button
    CloseEarly,    // presses the close button
};

// The answers behind the placeholder network's fake loads and shows. A real run draws them; tests script them.
class PlaceholderAdClient {
public:
    virtual ~PlaceholderAdClient() = default;
    // True when a fake load succeeds (the kit draws 0 or 1, 1 succeeding).
    virtual bool loadFills(std::string_view format) = 0;
    // True when a fake show reaches the screen (the kit draws 0 to 9, 0 failing).
    virtual bool showDisplays(std::string_view format) = 0;
    virtual PlaceholderPlay play(std::string_view format) = 0;
    // Seconds of real time before a scripted play presses a button.
    virtual double playDelaySeconds() const { return 1.0; }
};

// Uniform draws, as the placeholder network makes them; the player closes the ads by hand. Over an engine's
// random source (the game's runs) one seed gives one sequence of outcomes, so a headless run repeats.
class RandomPlaceholderAdClient : public PlaceholderAdClient {
public:
    explicit RandomPlaceholderAdClient(unsigned seed = std::random_device{}()) : rng_(seed) {}
    // Draws from the source, which must outlive the client (the engine does: the kit's objects go with it).
    explicit RandomPlaceholderAdClient(engine::Random& source) : source_(&source) {}
    bool loadFills(std::string_view) override { return draw(2) == 1; }
    bool showDisplays(std::string_view) override { return draw(10) != 0; }
    PlaceholderPlay play(std::string_view) override { return PlaceholderPlay::WaitForPlayer; }

private:
    // 0 to count - 1.
    int draw(int count) {
        if (source_ != nullptr) {
            return source_->range(0, count);
        }
        return std::uniform_int_distribution<int>(0, count - 1)(rng_);
    }

    engine::Random* source_ = nullptr;
    std::mt19937 rng_;
};

// Scripted answers, taken in order; once a script runs out every load fills, every show displays and the
// player's play is the fallback.
class ScriptedPlaceholderAdClient : public PlaceholderAdClient {
public:
    void scriptLoads(std::initializer_list<bool> fills) { loads_.insert(loads_.end(), fills); }
    void scriptShows(std::initializer_list<bool> displays) { shows_.insert(shows_.end(), displays); }
    void scriptPlays(std::initializer_list<PlaceholderPlay> plays) { plays_.insert(plays_.end(), plays); }
    void setFallbackPlay(PlaceholderPlay play) { fallbackPlay_ = play; }
    void setPlayDelaySeconds(double seconds) { playDelay_ = seconds; }

    bool loadFills(std::string_view) override {
        ++loadsAsked_;
        return take(loads_, true);
    }
    bool showDisplays(std::string_view) override { return take(shows_, true); }
    PlaceholderPlay play(std::string_view) override { return take(plays_, fallbackPlay_); }
    double playDelaySeconds() const override { return playDelay_; }

    std::size_t loadsAsked() const { return loadsAsked_; }

private:
    template <typename T>
    static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) {
            return fallback;
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    std::deque<bool> loads_;
    std::deque<bool> shows_;
    std::deque<PlaceholderPlay> plays_;
    PlaceholderPlay fallbackPlay_ = PlaceholderPlay::WaitForPlayer;
    double playDelay_ = 1.0;
    std::size_t loadsAsked_ = 0;
};

} // namespace services
