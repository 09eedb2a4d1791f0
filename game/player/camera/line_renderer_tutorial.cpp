/*
 * Keeps a two-point line stretched from this object to a target. SetTarget prepares the line,
 * switches it on and places it at once; update then places it again each frame while isActive is
 * set. If the target is gone, the last positions stay.
 */
#include "game/player/camera/line_renderer_tutorial.h"

#include <glm/geometric.hpp>

namespace game {

void LineRendererTutorial::SetTarget(engine::Transform& newTarget) {
    target = &newTarget.gameObject();
    if (auto* line = lineRenderer.get()) {
        line->setPositionCount(2);
        line->startWidth = lineWidth;
        line->endWidth = lineWidth;
        line->sortingOrder = 5;
    }
    ActivateLine();
    place();
}

void LineRendererTutorial::SetWidth(float width) {
    // SetTarget puts both widths back to lineWidth, so a different width must be set after it.
    if (auto* line = lineRenderer.get()) {
        line->startWidth = width;
        line->endWidth = width;
    }
}

void LineRendererTutorial::ActivateLine() {
    isActive = true;
    if (auto* line = lineRenderer.get()) {
        line->setEnabled(true);
    }
}

void LineRendererTutorial::DeactivateLine() {
    isActive = false;
    if (auto* line = lineRenderer.get()) {
        line->setEnabled(false);
    }
}

void LineRendererTutorial::update() {
    if (isActive) {
        place();
    }
}

void LineRendererTutorial::place() {
    engine::LineRenderer* line = lineRenderer.get();
    const engine::GameObject* toObject = target.get();
    if (!line || !toObject) {
        return;
    }
    const engine::Transform* to = &toObject->transform();
    line->setPositionCount(2);
    line->setPosition(0, transform().position());
    line->setPosition(1, to->position());
    lineDistance = glm::length(to->position() - transform().position());
    // Scaling by length keeps the pattern's size constant instead of stretching it: 4 units at 1.5
    // give a horizontal scale of 6.
    line->textureScale = engine::Vector2{lineDistance * textureScaleOffset, 1.0f};
}

} // namespace game
