/*
 * Picks a renderer's outline out of its materials and keeps blend shape weights, checking each
 * index before it reaches the list.
 */
#include "engine/render/renderer.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::size_t checked(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        throw std::out_of_range("Blend shape index " + std::to_string(index) + " is out of range (" +
                                std::to_string(size) + " shapes)");
    }
    return static_cast<std::size_t>(index);
}

} // namespace

const Material* Renderer::outlineMaterial() const {
    for (const MaterialRef& material : materials_) {
        // The list may hold null entries. The first fill wins, and a mask alone does not count;
        // the returned pointer does not own the material.
        if (material && material->isOutlineFill()) {
            return material.get();
        }
    }
    return nullptr;
}

void SkinnedMeshRenderer::setBlendShapeCount(int count) {
    // assign rather than resize, so every weight returns to 0 even when the count stays the same.
    weights_.assign(count > 0 ? count : 0, 0.0f);
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    weights_[checked(index, weights_.size())] = weight;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    return weights_[checked(index, weights_.size())];
}

} // namespace engine
