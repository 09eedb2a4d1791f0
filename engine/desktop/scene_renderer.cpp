/*
 * Draws one frame of the loaded scenes with a single shader program. The path runs from render,
 * which clears the target and builds the camera's matrices, through collect, which turns visible
 * renderers into items, to three passes over those items: surfaces, shadows, outlines. Items point
 * into primitives_ and meshes_, so neither may lose an entry between collecting and the last draw;
 * stale meshes are therefore dropped before collecting. The passes share GL state: the later two
 * test against the depth the surfaces left and put back the masks and tests they change.
 */
#include "engine/desktop/scene_renderer.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/core/quality.h"
#include "engine/desktop/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <tuple>

namespace engine {
namespace {

// The attribute locations 0, 1 and 2 must match those set in upload. One pixel is 2 / viewport in
// normalised device units, and multiplying by clip.w cancels the perspective divide that follows:
// an outline of 3 pixels on a 600 pixel wide view moves a vertex 0.01 units, near or far. A vertex
// whose outline direction is zero, or points straight along the view, stays where it is.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 outlineDirection;
uniform mat4 mvp;
uniform mat3 normalMatrix;
uniform float outlinePixels;
uniform vec2 viewport;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    vec4 clip = mvp * vec4(position, 1.0);
    if (outlinePixels > 0.0) {
        // Push the vertex outward on screen by a fixed number of pixels, whatever its distance.
        vec4 ahead = mvp * vec4(position + outlineDirection * 0.01, 1.0);
        vec2 along = ahead.xy / ahead.w - clip.xy / clip.w;
        if (length(along) > 1e-7) {
            clip.xy += normalize(along) * outlinePixels * 2.0 / viewport * clip.w;
        }
    }
    gl_Position = clip;
}
)";

// Lit brightness runs from 0.35 of the colour on faces turned away from the sun to the full colour
// on faces turned straight at it. The direction repeats kToSun, so a change to one needs the same
// change to the other, or shading and shadows would come from different suns. Shadows and outlines
// take the unlit branch.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform int lit;
out vec4 fragColor;
void main() {
    if (lit == 0) {
        fragColor = color;
        return;
    }
    vec3 toSun = normalize(vec3(0.35, 0.85, -0.4));
    float diffuse = max(dot(normalize(worldNormal), toSun), 0.0);
    fragColor = vec4(color.rgb * (0.35 + 0.65 * diffuse), color.a);
}
)";

// Throws with the driver's log, cut to 1024 bytes, when the source does not compile.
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

// Deleting an attached shader only marks it; GL frees it along with the program, so no shader
// names need to be kept for the destructor.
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

// The sun of the fragment shader, in the world.
const Vector3 kToSun = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));
// Shadows lie on the ground plane, a little above it so that they win over the floor.
constexpr float kShadowHeight = 0.01f;
// Blended over the floor, this leaves 65% of the colour beneath.
const Color kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};

// The engine's frame looks down +z with y up (left-handed); OpenGL's looks down -z, so z flips.
glm::mat4 viewMatrix(const Transform& camera) {
    // The pose holds only position and rotation, so a scale on the camera does not reach the view.
    // Its inverse brings the world into the camera's frame, where a point 5 units ahead has z = 5;
    // the flip makes that -5, as the projections expect.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

// Flattens a point onto y = kShadowHeight along the sun's rays.
glm::mat4 shadowMatrix() {
    // Shifts x by -sx and z by -sz for each unit of height above kShadowHeight, and sets y to
    // kShadowHeight. With sx about 0.41 and sz about -0.47, a point at (0, 2.01, 0) lands near
    // (-0.82, 0.01, 0.94), while a point already at the shadow height stays put.
    const float sx = kToSun.x / kToSun.y;
    const float sz = kToSun.z / kToSun.y;
    glm::mat4 m(1.0f);
    m[1] = glm::vec4(-sx, 0.0f, -sz, 0.0f);
    m[3] = glm::vec4(sx * kShadowHeight, kShadowHeight, sz * kShadowHeight, 1.0f);
    return m;
}

// White stands in for a missing material.
Color colorOf(const Material* material) {
    return material ? material->color : Color::white();
}

// Null means the renderer draws no mesh at all, which makes collect skip it; an empty name is
// still a mesh. The pointer refers into the renderer and is good only as long as that is.
const std::string* meshNameOf(const Renderer& renderer) {
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
        return &mesh->mesh;
    }
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        return &skinned->mesh;
    }
    return nullptr;
}

// A vector too short to have a direction gives zero instead of a division by zero. That covers
// triangles without area and vertices lying on the middle of their mesh.
Vector3 direction(Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0.0f);
}

// Starting from the first vertex keeps the origin out of the box of a mesh that lies away from it.
// No vertices give a box of zero size at the origin.
void bounds(const std::vector<MeshVertex>& vertices, Vector3& low, Vector3& high) {
    low = high = vertices.empty() ? Vector3(0.0f) : vertices.front().position;
    for (const MeshVertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
}

// The world height range of a mesh's bounds under a model matrix.
std::pair<float, float> worldHeights(const SceneRenderer::GpuMesh& mesh, const glm::mat4& model) {
    // The bits of i pick the corner: 5 is high x, low y, high z. All eight are needed because a
    // rotation can make any of them the lowest or highest. For a turned mesh the range may be
    // wider than that of its vertices.
    float bottom = 1e30f;
    float top = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? mesh.high.x : mesh.low.x, (i & 2) ? mesh.high.y : mesh.low.y,
                             (i & 4) ? mesh.high.z : mesh.low.z);
        const float y = (model * glm::vec4(corner, 1.0f)).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return {bottom, top};
}

} // namespace

// What one renderer contributes to the frame. Surfaces draw the parts, each in its own colour,
// while shadows and outlines draw the whole mesh. The mesh and outline pointers are borrowed, so
// an item must not be kept beyond the frame.
struct SceneRenderer::Item {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::vector<std::tuple<int, int, Color>> parts; // first vertex, count, colour
    const Material* outline = nullptr;
    bool castsShadow = false;
};

// Needs the GL context to be current already. The uniform locations stay valid because the program
// is linked only once.
SceneRenderer::SceneRenderer() {
    program_ = link(kVertexShader, kFragmentShader);
    mvpLocation_ = glGetUniformLocation(program_, "mvp");
    normalLocation_ = glGetUniformLocation(program_, "normalMatrix");
    colorLocation_ = glGetUniformLocation(program_, "color");
    litLocation_ = glGetUniformLocation(program_, "lit");
    outlineLocation_ = glGetUniformLocation(program_, "outlinePixels");
    viewportLocation_ = glGetUniformLocation(program_, "viewport");
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                 PrimitiveShape::Cylinder, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
        const std::vector<MeshVertex> vertices = buildPrimitive(shape);
        // Primitives sit round their origin: outward from it is outward from the shape.
        std::vector<Vector3> outward;
        for (const MeshVertex& v : vertices) {
            outward.push_back(direction(v.position));
        }
        // The enum value is the index here and in collect, so a new shape needs a larger
        // primitives_ array and an entry in the list above.
        GpuMesh& gpu = primitives_[static_cast<std::size_t>(shape)];
        upload(gpu, vertices, outward);
        gpu.subMeshes = {{0, gpu.vertexCount}};
    }
    // Asked once, of the framebuffer bound during construction. A failed query counts as having no
    // stencil.
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    hasStencil_ = glGetError() == GL_NO_ERROR && stencilBits > 0;
}

// The context must still be current here, as all the names released belong to it.
SceneRenderer::~SceneRenderer() {
    const auto release = [](GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    };
    for (GpuMesh& mesh : primitives_) {
        release(mesh);
    }
    for (auto& [key, mesh] : meshes_) {
        release(mesh);
    }
    glDeleteProgram(program_);
}

// Interleaves the data into one buffer and refreshes the bounds. Both vectors must be equally
// long, one outline direction per vertex. Calling it again for the same GpuMesh replaces the
// buffer's contents under the same GL names.
void SceneRenderer::upload(GpuMesh& gpu, const std::vector<MeshVertex>& vertices,
                           const std::vector<Vector3>& outlineDirections) {
    struct DrawVertex {
        Vector3 position;
        Vector3 normal;
        Vector3 outline;
    };
    std::vector<DrawVertex> data;
    data.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        data.push_back({vertices[i].position, vertices[i].normal, outlineDirections[i]});
    }
    gpu.vertexCount = static_cast<int>(data.size());
    bounds(vertices, gpu.low, gpu.high);
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
    }
    // The vertex array records the attribute layout together with the buffer bound at each pointer
    // call, so both must be bound before the pointers are set; draw then needs to bind only the
    // vertex array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(DrawVertex)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, outline)));
    glBindVertexArray(0);
}

// Uploads the mesh the first time it is drawn and again after it changed. Triangles are drawn unindexed, sub-mesh
// after sub-mesh; a mesh without normals gets its faces' normals. The outline pushes along texture channel 3
// where the mesh carries smoothed normals there, else outward from the middle of its bounds.
const SceneRenderer::GpuMesh& SceneRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
    // A mesh not seen before gets an empty entry whose vao of 0 forces the upload below.
    // References into the map survive later insertions, so items can hold on to them.
    GpuMesh& gpu = meshes_[mesh.get()];
    // The address alone does not identify a mesh: a new one may be allocated where a destroyed one
    // was. The weak pointer tells them apart, and the version catches changes to the same mesh.
    if (gpu.vao != 0 && gpu.version == mesh->version() && gpu.source.lock() == mesh) {
        return gpu;
    }
    const std::vector<Vector3>& positions = mesh->vertices();
    const std::vector<Vector3>& normals = mesh->normals();
    const std::vector<Vector4>& smoothed = mesh->uvs(3);
    Vector3 low = positions.empty() ? Vector3(0.0f) : positions.front();
    Vector3 high = low;
    for (const Vector3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vector3 middle = (low + high) * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<Vector3> outward;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const std::vector<std::uint32_t>& indices = mesh->triangles(s);
        const int first = static_cast<int>(vertices.size());
        // One or two indices left over at the end are ignored: 7 indices give two triangles.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 a = positions[indices[t]];
            const Vector3 face = direction(glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a));
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t i = indices[t + k];
                vertices.push_back({positions[i], normals.empty() ? face : normals[i]});
                // Only x, y and z of the smoothed normal are used.
                outward.push_back(smoothed.empty() ? direction(positions[i] - middle) : Vector3(smoothed[i]));
            }
        }
        // Ranges follow one another without gaps: sub-meshes of 12 and 6 indices become (0, 12)
        // and (12, 6).
        gpu.subMeshes.emplace_back(first, static_cast<int>(vertices.size()) - first);
    }
    upload(gpu, vertices, outward);
    gpu.version = mesh->version();
    gpu.source = mesh;
    return gpu;
}

// Frees the GL objects of meshes that no longer have an owner. The names must be deleted before
// the entry is erased, since the entry is what holds them.
void SceneRenderer::forgetGoneMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

const Camera* SceneRenderer::mainCamera(Engine& engine) {
    return findMainCamera(engine);
}

// Builds the frame's items and uploads new or changed meshes on the way, so it too needs the GL
// context.
std::vector<SceneRenderer::Item> SceneRenderer::collect(Engine& engine) {
    std::vector<Item> items;
    for (const Renderer* renderer : engine.scenes().findObjectsOfType<Renderer>()) {
        if (!renderer->isVisible()) {
            continue;
        }
        Item item;
        item.model = renderer->transform().localToWorldMatrix();
        const std::vector<MaterialRef>& materials = renderer->materials();
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            item.mesh = &primitives_[static_cast<std::size_t>(PrimitiveShape::Quad)];
            // A flip is a negative scale. It reverses the winding, which does no harm because
            // render turns face culling off.
            item.model = glm::scale(item.model, {sprite->size.x * (sprite->flipX ? -1.0f : 1.0f),
                                                 sprite->size.y * (sprite->flipY ? -1.0f : 1.0f), 1.0f});
            item.parts.emplace_back(0, item.mesh->vertexCount, sprite->color);
        } else if (const std::string* name = meshNameOf(*renderer)) {
            // Only a MeshRenderer looks for a MeshFilter. A skinned renderer, or a filter whose
            // mesh is missing or empty, falls back to the primitive its mesh name stands for.
            const MeshFilter* filter = dynamic_cast<const MeshRenderer*>(renderer)
                                           ? renderer->gameObject().getComponent<MeshFilter>()
                                           : nullptr;
            if (filter && filter->sharedMesh && filter->sharedMesh->vertexCount() > 0) {
                item.mesh = &meshFor(filter->sharedMesh);
                // Sub-mesh i takes material i; outline materials are drawn as outlines, not surfaces.
                for (std::size_t i = 0; i < item.mesh->subMeshes.size(); ++i) {
                    const Material* material = i < materials.size() ? materials[i].get() : nullptr;
                    // With no materials at all, every sub-mesh draws in white. Once there is a
                    // list, a sub-mesh whose slot is null or past the end is not drawn: three
                    // sub-meshes with two materials show only the first two.
                    if ((materials.empty() || material) && !(material && material->isOutline())) {
                        const auto [first, count] = item.mesh->subMeshes[i];
                        item.parts.emplace_back(first, count, colorOf(material));
                    }
                }
            } else {
                item.mesh = &primitives_[static_cast<std::size_t>(primitiveForMesh(*name))];
                item.parts.emplace_back(0, item.mesh->vertexCount, colorOf(renderer->material()));
            }
        } else {
            continue; // lines and effects are no solid shapes
        }
        item.outline = renderer->outlineMaterial();
        const auto [bottom, top] = worldHeights(*item.mesh, item.model);
        // The top must be above 0.02, which keeps a floor at y = 0 from shadowing itself, and the
        // bottom above -0.05. A unit box centred at height 0.5 spans 0 to 1 and casts; centred at
        // 0 it reaches -0.5 and does not.
        item.castsShadow = top > 2.0f * kShadowHeight && bottom > -kShadowHeight * 5.0f;
        items.push_back(std::move(item));
    }
    return items;
}

// Sets every uniform except the viewport, so no draw inherits values from the one before. The
// program must already be in use.
void SceneRenderer::draw(const GpuMesh& mesh, const glm::mat4& viewProjection, const glm::mat4& model, int first,
                         int count, Color color, bool lit, float outlinePixels) {
    const glm::mat4 mvp = viewProjection * model;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling;
    // the fragment shader restores their length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(normalLocation_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(colorLocation_, color.r, color.g, color.b, color.a);
    glUniform1i(litLocation_, lit ? 1 : 0);
    glUniform1f(outlineLocation_, outlinePixels);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, first, count);
}

// Each shadow darkens a pixel once, however many of its triangles fall there (the stencil counts them).
void SceneRenderer::drawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection) {
    const glm::mat4 flatten = shadowMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows are still tested against depth, so nearer things hide them, but they write none.
    glDepthMask(GL_FALSE);
    for (const Item& item : items) {
        if (!item.castsShadow) {
            continue;
        }
        if (hasStencil_) {
            // Cleared for each item, so the shadows of two items both darken the pixels they
            // share, while within one item the first fragment raises the count to 1 and later ones
            // fail the test for 0.
            glClear(GL_STENCIL_BUFFER_BIT);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        }
        draw(*item.mesh, viewProjection, flatten * item.model, 0, item.mesh->vertexCount, kShadowColor, false, 0.0f);
    }
    glDisable(GL_STENCIL_TEST);
    // Must be on again by the next frame, because glClear obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The silhouette is marked in the stencil, then the shape pushed outward by the outline's width is drawn in the
// outline's colour outside the mark, behind anything nearer.
void SceneRenderer::drawOutlines(const std::vector<Item>& items, const glm::mat4& viewProjection) {
    // Without the mark there is nothing to keep the widened shape off the silhouette.
    if (!hasStencil_) {
        return;
    }
    glEnable(GL_STENCIL_TEST);
    for (const Item& item : items) {
        if (!item.outline) {
            continue;
        }
        const float set = item.outline->getFloat(kOutlineWidthProperty);
        // An unset, zero or negative width gives the default one.
        const float width = set > 0.0f ? set : kDefaultOutlineWidth;
        glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // With the depth test off the mark covers the whole silhouette, hidden parts included, and
        // the depth buffer stays untouched, since GL writes depth only while testing it.
        glDisable(GL_DEPTH_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        draw(*item.mesh, viewProjection, item.model, 0, item.mesh->vertexCount, item.outline->color, false, 0.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        // The outline is hidden by nearer surfaces but leaves no depth, so it cannot cut into the
        // outlines drawn after it.
        glDepthMask(GL_FALSE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        draw(*item.mesh, viewProjection, item.model, 0, item.mesh->vertexCount, item.outline->color, false, width);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
}

// The target is cleared before the early return, so a frame without a camera still shows the clear
// colour. A height of zero must not get past that check, as the aspect divides by it.
void SceneRenderer::render(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Camera* camera = mainCamera(engine);
    if (!camera || width <= 0 || height <= 0) {
        return;
    }
    forgetGoneMeshes();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The orthographic size is half the view's height: a size of 5 on a 1600 by 800 target shows
    // 10 units vertically and 20 horizontally.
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
    // Uniform calls act on the program in use, so this must come before the viewport uniform and
    // every draw.
    glUseProgram(program_);
    glUniform2f(viewportLocation_, static_cast<float>(width), static_cast<float>(height));
    const std::vector<Item> items = collect(engine);
    // Blending is off here, so a colour's alpha does not make a surface see-through.
    for (const Item& item : items) {
        for (const auto& [first, count, color] : item.parts) {
            draw(*item.mesh, viewProjection, item.model, first, count, color, true, 0.0f);
        }
    }
    // Shadows darken colours already on the target and need the surfaces' depth to be hidden by
    // them, so they cannot come earlier.
    if (QualitySettings::of(engine).shadows()) {
        drawShadows(items, viewProjection);
    }
    drawOutlines(items, viewProjection);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine
