/*
 * Chooses once, on awake, whether the canvas scaler matches the width or the height of the screen.
 */
#include "framework/ui/scale_screen_ratio.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace framework {

void ScaleScreenRatio::awake() {
    const float width = static_cast<float>(device_.screenWidth());
    const float height = static_cast<float>(device_.screenHeight());
    const float threshold = width > height ? LandscapeStandardScreenRatio : PortraitStandardScreenRatio;
    // 1080 by 1920 gives 0.5625, which reaches 0.56 and matches the height; 1080 by 2400 gives
    // 0.45 and matches the width. A zero height counts as ratio 0.
    const float ratio = height > 0.0f ? width / height : 0.0f;
    if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>()) {
        scaler->matchWidthOrHeight = ratio >= threshold ? 1.0f : 0.0f;
    }
}

} // namespace framework
