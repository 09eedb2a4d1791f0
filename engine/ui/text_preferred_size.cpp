/*
 * Measures a Text's unwrapped string with whichever text measurer is installed.
 */
#include "engine/ui/graphic.h"
#include "engine/ui/text_measurer.h"

namespace engine {

Vector2 Text::preferredSize() const {
    return textMeasurer()->measure(text, fontSize);
}

} // namespace engine
