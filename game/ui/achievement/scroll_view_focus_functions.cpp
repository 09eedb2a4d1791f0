/*
 * Scrolls a list until a chosen item sits in the middle of its viewport. FocusOnItemRoutine
 * measures the target once, by way of the item's centre and then a point of the content, and hands
 * it to LerpToScrollPositionRoutine, which moves the list frame by frame. The routines hold weak
 * references, so a list destroyed on the way ends them quietly.
 */
#include "game/ui/achievement/scroll_view_focus_functions.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"

#include <algorithm>

namespace game::ScrollViewFocusFunctions {

namespace {

// A list without a viewport of its own is measured against the parent of its content; without
// content there is nothing to measure and the result is null.
engine::RectTransform* ViewportOf(const engine::ScrollRect& scrollView) {
    if (auto* viewport = scrollView.viewport.get()) {
        return viewport;
    }
    const engine::RectTransform* content = scrollView.content.get();
    return content ? content->parentRect() : nullptr;
}

} // namespace

engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView, engine::Vector2 point) {
    engine::Vector2 position = scrollView.normalizedPosition();
    const engine::RectTransform* content = scrollView.content.get();
    const engine::RectTransform* viewport = ViewportOf(scrollView);
    if (!content || !viewport) {
        return position;
    }
    const engine::Rect box = content->rect();
    const engine::Rect view = viewport->rect();
    const engine::Vector3 scale = content->transform().localScale();
    // The content's rect is unscaled, so its size and the point are brought to the viewport's
    // scale before they are compared.
    const float w = box.width * scale.x;
    const float h = box.height * scale.y;
    if (scrollView.horizontal && w > view.width) {
        position.x = std::clamp((point.x * scale.x - view.width / 2.0f) / (w - view.width), 0.0f, 1.0f);
    }
    // The size test also keeps the divisor above zero. With a content of 2000 and a view of 600, a
    // point at 1500 gives (1500 - 300) / 1400 = 0.86, while one at 1900 gives 1.14 and is clamped
    // to 1.
    if (h > view.height && scrollView.vertical) {
        position.y = std::clamp((point.y * scale.y - view.height / 2.0f) / (h - view.height), 0.0f, 1.0f);
    }
    return position;
}

engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                               const engine::RectTransform& item) {
    const engine::RectTransform* content = scrollView.content.get();
    if (!content) {
        return scrollView.normalizedPosition();
    }
    const engine::Rect itemBox = item.screenRect();
    // Going through screen space lets the item sit at any depth under the content.
    const engine::Vector2 centre{itemBox.x + itemBox.width / 2.0f, itemBox.y + itemBox.height / 2.0f};
    const auto local = engine::screenPointToLocalPoint(*content, centre);
    if (!local) {
        return scrollView.normalizedPosition();
    }
    // From the pivot (y down) to the lower left corner (y up).
    const engine::Rect box = content->rect();
    const float x = local->x + box.width * content->pivot.x;
    const float fromTop = local->y + box.height * content->pivot.y;
    // With height 2000 and pivot 0.5, a local y of -900 is 100 from the top and so 1900 from the
    // bottom.
    return CalculateFocusedScrollPosition(scrollView, {x, box.height - fromTop});
}

engine::Task<void> LerpToScrollPositionRoutine(engine::Weak<engine::ScrollRect> scrollView, engine::Vector2 target,
                                               float speed, engine::CancellationToken token) {
    if (!scrollView) {
        co_return;
    }
    const engine::Vector2 start = scrollView->normalizedPosition();
    engine::Engine& engine = scrollView->engine();
    float t = 0.0f;
    // The speed has to be above zero, since t grows by nothing else. The easing runs ahead of t:
    // at 0.5 the list has covered 0.75 of the way.
    while (t < 1.0f) {
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        scrollView->setNormalizedPosition(start + (target - start) * eased);
        co_await engine::nextFrame(token);
        // The list may have been destroyed during the frame, so it is tested again before the next
        // write.
        if (!scrollView) {
            co_return;
        }
        t += speed * static_cast<float>(engine.time().unscaledDeltaTime);
    }
    // The loop's last write came from a t below one, so the exact target is set here.
    scrollView->setNormalizedPosition(target);
}

engine::Task<void> FocusOnItemRoutine(engine::Weak<engine::ScrollRect> scrollView,
                                      engine::Weak<engine::RectTransform> item, float speed,
                                      engine::CancellationToken token) {
    if (!scrollView || !item) {
        co_return;
    }
    const engine::Vector2 target = CalculateFocusedScrollPosition(*scrollView, *item);
    co_await LerpToScrollPositionRoutine(scrollView, target, speed, token);
}

} // namespace game::ScrollViewFocusFunctions
