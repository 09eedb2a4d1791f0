#pragma once

#include "engine/core/color.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;
class Image;

// A full-screen cover that fades in over `duration` seconds when played (covering the screen) and, played with
// `invert` set, fades out from covered to clear. It runs on unscaled time, so it also plays while the game is
// paused, and it can be paused and resumed halfway. Until it is first played the screen is clear; after a play
// it stays where the play ended. While it covers the screen at all it takes the taps that land on it.
// It draws with the Image on its own object (added, stretched over the parent, when there is none).
class ScreenTransitionCover : public CloneableComponent<ScreenTransitionCover> {
public:
    ScreenTransitionCover() = default;
    ScreenTransitionCover(const ScreenTransitionCover& other)
        : CloneableComponent(other), duration(other.duration), invert(other.invert), color(other.color) {}

    // Seconds; zero or less jumps to the end at once.
    float duration = 1.0f;
    bool invert = false;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};

    // Starts from the beginning: from clear, or from covered when inverted.
    void play();
    void pause() { paused_ = playing_; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // How much of the screen is covered now: 0 clear, 1 covered.
    float coverAmount() const { return amount_; }

    // Raised when a play reaches its end.
    Event<> finished;

    // A cover on its own canvas drawn over every other one, under `parent` (or a root of the active scene).
    static ScreenTransitionCover& create(Engine& engine, GameObject* parent = nullptr, int sortOrder = 1000);

protected:
    void awake() override;
    void update() override;

private:
    void apply();
    float elapsed_ = 0.0f;
    float amount_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace engine
