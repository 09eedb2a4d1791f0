#pragma once

#include "engine/physics/collider_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/rect_transform.h"

namespace apptemplate {

// Sizes the object's 2D box to its UI rectangle, once at start or every frame while autoSizeOnUpdate is set.
class PelmoraAutoSizeBox2DColliderWithRectTransform : public engine::Component {
public:
    bool autoSizeOnUpdate = false;

    void AutoSize();

protected:
    void start() override;
    void update() override;
};

} // namespace apptemplate
