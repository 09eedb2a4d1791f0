#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// What a TweenAnimation moves on its own object. Fade moves a canvas group's alpha, or else a graphic's.
enum class TweenAnimationKind { LocalMove, Move, LocalRotate, Rotate, Scale, AnchoredPosition, Fade };

// A tween set up as data on a scene object (a button's endless wobble, an idle bob), played by itself when it
// starts unless autoPlay is off, and played or paused by its id from a view. The tween is made on the first
// play, from the values the object has then; it stops when the object goes.
class TweenAnimation : public CloneableComponent<TweenAnimation> {
public:
    std::string id;
    TweenAnimationKind kind = TweenAnimationKind::LocalRotate;
    // Position, Euler angles in degrees, scale; x and y of an anchored position; x alone for an alpha.
    Vector3 endValue{0.0f};
    // The end is the start moved by endValue (rotated by it, for rotations).
    bool relative = false;
    double duration = 1.0;
    double delay = 0.0;
    Ease ease = Ease::OutQuad;
    int loops = -1;
    LoopType loopType = LoopType::Yoyo;
    bool unscaledTime = false;
    bool autoPlay = true;

    // Starts the tween, or goes on from where a pause left it.
    void play();
    void pause();
    // Back to the values before the first play, and stopped; the next play starts over.
    void rewind();
    bool isPlaying() const { return running_.tween.isPlaying(); }

protected:
    void start() override;

private:
    // The running tween belongs to one object: a copy (a spawned clone) starts without one.
    struct Running {
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
        Tween tween;
        std::function<void()> backToStart;
    };

    Tween make();

    Running running_;
};

// Plays or pauses every TweenAnimation with this id on the object and below it (inactive ones included), as a
// view does with its own animations; returns how many there were.
int playTweenAnimations(GameObject& root, std::string_view id);
int pauseTweenAnimations(GameObject& root, std::string_view id);

} // namespace engine
