/*
 * Drives a timed fade by writing an Image's alpha. A play sets the starting amount, update
 * advances it on unscaled time, and both go through apply, which passes the color, the alpha and
 * whether the image takes hits to the Image. The finished event comes from update, or straight
 * from play when the duration is zero or less.
 */
#include "engine/ui/screen_transition_cover.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

ScreenTransitionCover& ScreenTransitionCover::create(Engine& engine, GameObject* parent, int sortOrder) {
    GameObject& root = engine.createObject("ScreenTransitionCanvas", parent);
    auto& canvas = root.addComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = sortOrder;
    root.addComponent<RectTransform>().stretchToParent();
    GameObject& cover = engine.createObject("ScreenTransitionCover", &root);
    cover.addComponent<RectTransform>().stretchToParent();
    return cover.addComponent<ScreenTransitionCover>();
}

// Parts already on the object are kept, so the stretched box made by create is reused. Applying
// the initial amount of 0 hides the image before the first play.
void ScreenTransitionCover::awake() {
    if (!gameObject().getComponent<RectTransform>()) {
        gameObject().addComponent<RectTransform>().stretchToParent();
    }
    if (!gameObject().getComponent<Image>()) {
        gameObject().addComponent<Image>();
    }
    apply();
}

void ScreenTransitionCover::play() {
    elapsed_ = 0.0f;
    playing_ = true;
    paused_ = false;
    amount_ = invert ? 1.0f : 0.0f;
    // Ending here keeps update from dividing by a zero duration.
    if (duration <= 0.0f) {
        elapsed_ = duration;
        amount_ = invert ? 0.0f : 1.0f;
        playing_ = false;
        apply();
        finished.raise();
        return;
    }
    apply();
}

void ScreenTransitionCover::update() {
    if (!playing_ || paused_) {
        return;
    }
    elapsed_ += static_cast<float>(engine().time().unscaledDeltaTime);
    const float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    amount_ = invert ? 1.0f - t : t;
    const bool done = t >= 1.0f;
    if (done) {
        // Cleared before finished is raised, so a listener may call play again without the new
        // play being stopped.
        playing_ = false;
    }
    apply();
    if (done) {
        finished.raise();
    }
}

void ScreenTransitionCover::apply() {
    if (auto* image = gameObject().getComponent<Image>()) {
        image->color = color;
        // A color alpha of 0.8 at amount 0.5 gives 0.4.
        image->color.a = color.a * amount_;
        image->raycastTarget = amount_ > 0.0f;
    }
}

} // namespace engine
