#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

// A line through points, with a width at each end and its texture tiled along it.
class LineRenderer : public CloneableComponent<LineRenderer, Renderer> {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero points or cuts off the tail.
    void setPositionCount(int count) { positions_.resize(count > 0 ? count : 0, Vector3{0.0f}); }
    // An index outside the points throws std::out_of_range.
    void setPosition(int index, const Vector3& position) { positions_.at(static_cast<std::size_t>(index)) = position; }
    Vector3 getPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    void setPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Vector2 textureScale{1.0f, 1.0f};
    bool useWorldSpace = true;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
