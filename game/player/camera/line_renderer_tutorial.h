#pragma once

#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// A straight guide line from this object to a target, its texture tiled along its length.
class LineRendererTutorial : public engine::Component {
public:
    engine::Weak<engine::LineRenderer> lineRenderer;
    float lineWidth = 0.2f;
    float textureScaleOffset = 1.5f;
    engine::Weak<engine::GameObject> target;
    bool isActive = false;
    float lineDistance = 0.0f;

    void SetTarget(engine::Transform& newTarget);
    void SetWidth(float width);
    void ActivateLine();
    void DeactivateLine();

protected:
    void start() override { DeactivateLine(); }
    void update() override;

private:
    void place();
};

} // namespace game
