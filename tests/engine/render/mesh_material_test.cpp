/*
 * Covers the data side of rendering: mesh contents and their validation, components that share or
 * copy that data, and loading meshes and materials by key. A small quad built by one helper is the
 * common input, used directly, through a mesh filter and as the builder of a stored asset. The
 * mesh's version number ties the mesh tests together: it must grow on a change and stay put when a
 * call is rejected.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

// A unit quad lying flat, facing up, as two triangles in two sub-meshes.
void fillQuad(Mesh& mesh) {
    // The winding decides which way the quad faces. For the first triangle, the edges (0,0,1) and
    // (1,0,1) have the cross product (0,1,0), which points up.
    mesh.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // The sub-meshes must exist before triangles are assigned to them, and the vertices come first
    // because indices are checked against their number.
    mesh.setSubMeshCount(2);
    mesh.setTriangles({0, 1, 2}, 0);
    mesh.setTriangles({0, 2, 3}, 1);
}

MeshRef quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    fillQuad(*mesh);
    return mesh;
}

TEST(MeshData, KeepsVerticesNormalsUvChannelsAndSubMeshes) {
    const MeshRef kept = quad();
    Mesh& mesh = *kept;
    mesh.recalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    for (const Vector3& n : mesh.normals()) {
        EXPECT_NEAR(n.y, 1.0f, 1e-6f) << "faces up";
    }
    mesh.setUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.setUVs(3, mesh.normals()); // baked vectors ride in the fourth channel
    // Channels are stored with four components and the rest filled with zeros: the pair (1,1)
    // reads back as (1,1,0,0), and a normal gets 0 as its fourth component.
    EXPECT_EQ(mesh.uvs(0)[2], Vector4(1, 1, 0, 0));
    EXPECT_EQ(mesh.uvs(3)[1], Vector4(mesh.normals()[1], 0.0f));
    // A channel that was never set reads as empty instead of throwing, although it is a valid
    // channel number.
    EXPECT_TRUE(mesh.uvs(1).empty());
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.triangles(1), (std::vector<std::uint32_t>{0, 2, 3}));
    // The combined list joins the sub-meshes in index order, here 0,1,2 followed by 0,2,3.
    EXPECT_EQ(mesh.allTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    const auto before = mesh.version();
    mesh.setSubMeshCount(3);
    // The third sub-mesh is still empty when the combined list is read, so it receives the 6
    // existing indices.
    mesh.setTriangles(mesh.allTriangles(), 2);
    EXPECT_GT(mesh.version(), before) << "the window uploads changed meshes again";
    EXPECT_EQ(mesh.triangles(2).size(), 6u);
}

// One wrong call on a valid quad, with the kind of exception it must raise. The name becomes part
// of the test's name, so it may contain only letters and digits.
struct BadCall {
    const char* name;
    std::function<void(Mesh&)> call;
    bool outOfRange; // else invalid_argument
};

class MeshMisuse : public ::testing::TestWithParam<BadCall> {};

TEST_P(MeshMisuse, FailsCleanlyAndLeavesTheMeshAsItWas) {
    const MeshRef kept = quad();
    Mesh& mesh = *kept;
    const auto version = mesh.version();
    if (GetParam().outOfRange) {
        EXPECT_THROW(GetParam().call(mesh), std::out_of_range);
    } else {
        EXPECT_THROW(GetParam().call(mesh), std::invalid_argument);
    }
    // An unchanged version together with the 6 indices shows that the arguments were checked
    // before anything was modified.
    EXPECT_EQ(mesh.version(), version);
    EXPECT_EQ(mesh.allTriangles().size(), 6u);
}

// Each call steps just outside what the quad allows: vertex indices 0 to 3, sub-meshes 0 and 1, UV
// channels 0 to 3, and one UV or normal for each of the 4 vertices. A bad position throws
// out_of_range, bad content invalid_argument.
INSTANTIATE_TEST_SUITE_P(
    Calls, MeshMisuse,
    ::testing::Values(BadCall{"NotTriangles",
                              [](Mesh& m) {
                                  m.setTriangles({0, 1}, 0);
                              },
                              false},
                      BadCall{"IndexPastVertices",
                              [](Mesh& m) {
                                  m.setTriangles({0, 1, 4}, 0);
                              },
                              false},
                      BadCall{"NoSuchSubMesh",
                              [](Mesh& m) {
                                  m.setTriangles({0, 1, 2}, 2);
                              },
                              true},
                      BadCall{"NegativeSubMesh", [](Mesh& m) { static_cast<void>(m.triangles(-1)); }, true},
                      BadCall{"NoSuchUvChannel", [](Mesh& m) { m.setUVs(4, std::vector<Vector2>(4)); }, true},
                      BadCall{"UvsNotPerVertex", [](Mesh& m) { m.setUVs(0, std::vector<Vector2>(3)); }, false},
                      BadCall{"NormalsNotPerVertex",
                              [](Mesh& m) {
                                  m.setNormals({{0, 1, 0}});
                              },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFilters, CopiesShareTheMesh) {
    Engine engine;
    GameObject& plate = engine.createObject("Plate");
    plate.addComponent<MeshFilter>().sharedMesh = quad();
    plate.addComponent<MeshRenderer>();
    GameObject& copy = engine.instantiate(plate);
    // Compares the references and not the contents, so a copied mesh with equal vertices would
    // fail here.
    EXPECT_EQ(copy.getComponent<MeshFilter>()->mesh(), plate.getComponent<MeshFilter>()->mesh());
}

TEST(SpriteRenderers, AreRenderersAndCopyTheirLook) {
    Engine engine;
    GameObject& sign = engine.createObject("Sign");
    auto& sprite = sign.addComponent<SpriteRenderer>();
    sprite.spriteKey = "icon_cheese";
    sprite.color = Color{1.0f, 0.5f, 0.0f, 1.0f};
    GameObject& copy = engine.instantiate(sign);
    // Looking up the base type must find the derived component, since code that handles renderers
    // in general relies on it.
    const Renderer* asRenderer = copy.getComponent<Renderer>();
    ASSERT_NE(asRenderer, nullptr);
    EXPECT_EQ(copy.getComponent<SpriteRenderer>()->spriteKey, "icon_cheese");
    EXPECT_EQ(copy.getComponent<SpriteRenderer>()->color.g, 0.5f);
}

TEST(RenderAssets, MaterialsAndMeshesLoadByKeyOneSharedCopyEach) {
    Engine engine;
    AssetStore store{engine};
    // The callback sets up the material; its width of 4 is checked after loading to show that it
    // ran.
    store.addMaterial("Outline Fill", std::string(kOutlineFillShader), [](Material& m) {
        m.color = Color{1.0f, 0.8f, 0.0f, 1.0f};
        m.setFloat(kOutlineWidthProperty, 4.0f);
    });
    store.addMaterial("Outline Mask", std::string(kOutlineMaskShader));
    store.addMesh("Plate", fillQuad);
    auto fill = store.loadAsset<Material>("Outline Fill");
    auto again = store.loadAsset<Material>("Outline Fill");
    auto mask = store.loadAsset<Material>("Outline Mask");
    auto plate = store.loadAsset<Mesh>("Plate");
    // The key exists but names a mesh. The request must complete with a null result instead of
    // handing out an object of the wrong type.
    auto wrongKind = store.loadAsset<Material>("Plate");
    // The results are read after one engine step, which is enough for all the requests above to
    // finish.
    engine.step();
    ASSERT_TRUE(fill.isDone());
    ASSERT_NE(fill.result(), nullptr);
    // Two requests for one key give the same object, so a change made through either is seen by
    // both.
    EXPECT_EQ(fill.result(), again.result());
    EXPECT_EQ(fill.result()->name(), "Outline Fill");
    EXPECT_EQ(fill.result()->getFloat(kOutlineWidthProperty), 4.0f);
    EXPECT_EQ(plate.result()->triangles(1).size(), 3u);
    EXPECT_EQ(wrongKind.result(), nullptr);

    // The outline hook: appending the outline materials outlines the renderer, taking them off ends it.
    GameObject& cheese = engine.createObject("Cheese");
    auto& renderer = cheese.addComponent<MeshRenderer>();
    auto own = std::make_shared<Material>("Cheese");
    renderer.setMaterials({own});
    EXPECT_EQ(renderer.outlineMaterial(), nullptr);
    renderer.setMaterials({own, fill.result(), mask.result()});
    // Both appended materials belong to the outline, but the renderer reports the fill one, whose
    // width property was set above.
    EXPECT_EQ(renderer.outlineMaterial(), fill.result().get());
    EXPECT_TRUE(mask.result()->isOutline());
    EXPECT_FALSE(own->isOutline());
    // No separate switch exists to reset: the outline follows from the current material list, so
    // replacing the list ends it.
    renderer.setMaterials({own});
    EXPECT_EQ(renderer.outlineMaterial(), nullptr);
}

} // namespace
} // namespace engine
