#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace framework {

// Grows or shrinks its own rectangle by what the target group's rectangle lacks of the group's preferred size,
// within minValue and maxValue (a non-positive maximum sets no bound). Runs every frame.
class FollowLayoutElementPreferredSize : public engine::CloneableComponent<FollowLayoutElementPreferredSize> {
public:
    engine::LayoutGroup* target = nullptr;
    engine::RectTransform* targetRectTransform = nullptr;
    bool fitWidth = false;
    bool fitHeight = false;
    engine::Vector2 maxValue{0.0f, 0.0f};
    engine::Vector2 minValue{0.0f, 0.0f};

    void update() override;
    bool IsValid() const;
};

} // namespace framework
