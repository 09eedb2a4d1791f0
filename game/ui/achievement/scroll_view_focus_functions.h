#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game::ScrollViewFocusFunctions {

// The normalised position that centres a point of the content (measured from the content's lower left corner)
// in the viewport, as far as the content's ends allow; axes the list does not scroll keep their position.
engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView, engine::Vector2 point);
// The same for the centre of an item of the content.
engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView, const engine::RectTransform& item);

// Eases the list to the target position on unscaled time, slowing towards the end: 1 / speed seconds.
engine::Task<void> LerpToScrollPositionRoutine(engine::Weak<engine::ScrollRect> scrollView, engine::Vector2 target,
                                               float speed, engine::CancellationToken token = {});
engine::Task<void> FocusOnItemRoutine(engine::Weak<engine::ScrollRect> scrollView,
                                      engine::Weak<engine::RectTransform> item, float speed,
                                      engine::CancellationToken token = {});

} // namespace game::ScrollViewFocusFunctions
