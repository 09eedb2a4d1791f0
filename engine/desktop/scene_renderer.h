#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/desktop/primitive_mesh.h"

#include <array>

namespace engine {

class Camera;
class Engine;

// Draws every visible mesh renderer of the loaded scenes as its primitive shape, in its material's colour, lit by
// one fixed sun and an ambient term, from the main camera. Needs a current OpenGL 3.3 context.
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

private:
    struct Mesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
    };

    void upload(PrimitiveShape shape);

    unsigned program_ = 0;
    int mvpLocation_ = -1;
    int normalLocation_ = -1;
    int colorLocation_ = -1;
    std::array<Mesh, 6> meshes_{};
};

} // namespace engine
