/*
 * Looks up the rect on the graphic's own object at each call.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

} // namespace engine
