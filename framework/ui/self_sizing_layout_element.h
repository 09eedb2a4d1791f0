#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace framework {

// A component that sizes its own rectangle after some source, in a horizontal step and then a vertical step,
// within minValue and maxValue (a non-positive maximum sets no bound). Both steps run every frame, so a change of
// the source shows in the next frame.
class SelfSizingLayoutElement : public engine::Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    engine::Vector2 maxValue{0.0f, 0.0f};
    engine::Vector2 minValue{0.0f, 0.0f};

    // Valid when it has its source and its own rectangle.
    bool IsValid() const;
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    void update() override;

protected:
    SelfSizingLayoutElement() = default;
    SelfSizingLayoutElement(const SelfSizingLayoutElement&) = default;

    virtual bool hasSource() const = 0;
    virtual void layoutWidth(engine::RectTransform& own) = 0;
    virtual void layoutHeight(engine::RectTransform& own) = 0;

    static float clampSize(float value, float min, float max);
    static bool nearlyEqual(float a, float b);
    // Sets the rectangle's current size on one axis, whatever its anchors.
    static void setWidth(engine::RectTransform& own, float width);
    static void setHeight(engine::RectTransform& own, float height);

private:
    engine::RectTransform* ownRect() const;
};

} // namespace framework
