#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/desktop/primitive_mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Mesh;
class Renderer;

// Draws every visible renderer of the loaded scenes from the main camera, lit by one fixed sun and an ambient
// term: a mesh renderer draws its MeshFilter's mesh (each sub-mesh in the colour of its material) or, without
// one, its primitive shape; a sprite renderer draws a quad of its colour. While the engine's quality level has
// shadows, solid things above the ground cast a flat shadow on the ground plane y = 0. A renderer whose materials
// include an outline fill (engine/render/material.h) gets an outline round its silhouette. Needs a current
// OpenGL 3.3 context; outlines need a stencil buffer and are left out without one.
class SceneRenderer {
public:
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    Color clearColor{0.16f, 0.18f, 0.22f, 1.0f};

    // Clears the target and draws the scenes; with no camera only the clear colour shows.
    void render(Engine& engine, int width, int height);

    // The camera tagged "MainCamera", else the first active camera.
    static const Camera* mainCamera(Engine& engine);

    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
        std::vector<std::pair<int, int>> subMeshes; // first vertex and count of each sub-mesh
        Vector3 low{0.0f};                          // bounds in the mesh's frame
        Vector3 high{0.0f};
        std::uint64_t version = 0;
        std::weak_ptr<const Mesh> source;
    };
    struct Item;

private:
    void upload(GpuMesh& gpu, const std::vector<MeshVertex>& vertices, const std::vector<Vector3>& outlineDirections);
    const GpuMesh& meshFor(const std::shared_ptr<Mesh>& mesh);
    std::vector<Item> collect(Engine& engine);
    void draw(const GpuMesh& mesh, const glm::mat4& viewProjection, const glm::mat4& model, int first, int count,
              Color color, bool lit, float outlinePixels);
    void drawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection);
    void drawOutlines(const std::vector<Item>& items, const glm::mat4& viewProjection);
    void forgetGoneMeshes();

    unsigned program_ = 0;
    int mvpLocation_ = -1;
    int normalLocation_ = -1;
    int colorLocation_ = -1;
    int litLocation_ = -1;
    int outlineLocation_ = -1;
    int viewportLocation_ = -1;
    bool hasStencil_ = false;
    std::array<GpuMesh, 6> primitives_{};
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

} // namespace engine
