#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace apptemplate {

// Keeps a 3D box collider over a UI rectangle, so world rays hit the widget where it is drawn.
class AdjustSizeBoxCollider3DWithRectTransform : public engine::Component {
public:
    // Left unset, they are the object's own.
    engine::Weak<engine::BoxCollider> boxCollider;
    engine::Weak<engine::RectTransform> rectTransform;

    void Fit();

protected:
    void awake() override;
    // Late, so changes made by this frame's layout are seen.
    void lateUpdate() override;

private:
    std::optional<engine::Vector2> fittedSize_;
    engine::Vector2 fittedPivot_{0.0f};
};

} // namespace apptemplate
