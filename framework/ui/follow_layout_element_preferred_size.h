#pragma once

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/self_sizing_layout_element.h"

namespace framework {

// Grows or shrinks its own rectangle by what the target group's rectangle lacks of the group's preferred size.
class FollowLayoutElementPreferredSize
    : public engine::CloneableComponent<FollowLayoutElementPreferredSize, SelfSizingLayoutElement> {
public:
    engine::LayoutGroup* target = nullptr;
    engine::RectTransform* targetRectTransform = nullptr;

protected:
    bool hasSource() const override;
    void layoutWidth(engine::RectTransform& own) override;
    void layoutHeight(engine::RectTransform& own) override;
};

} // namespace framework
