#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace engine {

// Something drawn for its object. Whether it is drawn is the component's enabled flag (and its object's
// activity); the desktop backend reads the rest. Headless runs keep it as data.
class Renderer : public Component {
public:
    const std::vector<MaterialRef>& materials() const { return materials_; }
    void setMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }
    // The first material, or nullptr.
    Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    bool isVisible() const { return isActiveAndEnabled(); }
    // The outline fill material on the list (see material.h), or nullptr when the renderer is not outlined.
    const Material* outlineMaterial() const;

    int sortingOrder = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer& other) = default;

private:
    std::vector<MaterialRef> materials_;
};

// A mesh drawn as it is. With a MeshFilter holding a mesh on the object the window draws that mesh; otherwise
// `mesh` names a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or an asset key, and the
// window draws primitives as themselves and any other name as a unit cube.
class MeshRenderer : public CloneableComponent<MeshRenderer, Renderer> {
public:
    std::string mesh;
};

// A skinned mesh with named blend shapes (faces); weights run from 0 to 100.
class SkinnedMeshRenderer : public CloneableComponent<SkinnedMeshRenderer, Renderer> {
public:
    std::string mesh;

    void setBlendShapeCount(int count);
    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    // An index outside the mesh's shapes throws std::out_of_range.
    void setBlendShapeWeight(int index, float weight);
    float getBlendShapeWeight(int index) const;

private:
    std::vector<float> weights_;
};

} // namespace engine
