#include "engine/desktop/scene_renderer.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/desktop/gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = mvp * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
out vec4 fragColor;
void main() {
    vec3 toSun = normalize(vec3(0.35, 0.85, -0.4));
    float diffuse = max(dot(normalize(worldNormal), toSun), 0.0);
    fragColor = vec4(color.rgb * (0.35 + 0.65 * diffuse), color.a);
}
)";

unsigned compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<int>(log.size()), nullptr, log.data());
        throw std::runtime_error("scene shader does not compile: " + log);
    }
    return shader;
}

unsigned link(const char* vertex, const char* fragment) {
    const unsigned program = glCreateProgram();
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        throw std::runtime_error("scene shader does not link");
    }
    return program;
}

// The engine's frame looks down +z with y up (left-handed); OpenGL's looks down -z, so z flips.
glm::mat4 viewMatrix(const Transform& camera) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

Color colorOf(const Renderer& renderer) {
    const Material* material = renderer.material();
    return material ? material->color : Color::white();
}

// Lines and effects are no solid shapes; only mesh renderers are drawn.
const std::string* meshNameOf(const Renderer& renderer) {
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
        return &mesh->mesh;
    }
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        return &skinned->mesh;
    }
    return nullptr;
}

} // namespace

SceneRenderer::SceneRenderer() {
    program_ = link(kVertexShader, kFragmentShader);
    mvpLocation_ = glGetUniformLocation(program_, "mvp");
    normalLocation_ = glGetUniformLocation(program_, "normalMatrix");
    colorLocation_ = glGetUniformLocation(program_, "color");
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                 PrimitiveShape::Cylinder, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
        upload(shape);
    }
}

SceneRenderer::~SceneRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteProgram(program_);
}

void SceneRenderer::upload(PrimitiveShape shape) {
    const std::vector<MeshVertex> vertices = buildPrimitive(shape);
    Mesh& mesh = meshes_[static_cast<std::size_t>(shape)];
    mesh.vertexCount = static_cast<int>(vertices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

const Camera* SceneRenderer::mainCamera(Engine& engine) {
    return findMainCamera(engine);
}

void SceneRenderer::render(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = mainCamera(engine);
    if (!camera || width <= 0 || height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float halfHeight = camera->orthographicSize;
    const glm::mat4 projection =
        camera->orthographic
            ? glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, camera->nearClip,
                         camera->farClip)
            : glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClip, camera->farClip);
    const glm::mat4 viewProjection = projection * viewMatrix(camera->transform());

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // the z flip reverses the winding, and planes are seen from both sides
    glDisable(GL_BLEND);
    glUseProgram(program_);
    for (const Renderer* renderer : engine.scenes().findObjectsOfType<Renderer>()) {
        const std::string* meshName = meshNameOf(*renderer);
        if (!meshName || !renderer->isVisible()) {
            continue;
        }
        const Mesh& mesh = meshes_[static_cast<std::size_t>(primitiveForMesh(*meshName))];
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::mat4 mvp = viewProjection * model;
        const Color color = colorOf(*renderer);
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(normalLocation_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(colorLocation_, color.r, color.g, color.b, color.a);
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine
