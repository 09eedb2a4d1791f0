/*
 * Checks the service that adds two outline materials to renderers, working through a queue at one
 * request per FixedTick. The fixture puts both materials in the store, initialises the service and
 * runs frames until they have loaded. Tests then queue requests, call FixedTick by hand and count
 * what ends up on the renderers or in the mesh. The last test builds its own service, because it
 * needs a store without those materials.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/tasks/scheduler.h"
#include "framework/assets/game_assets.h"
#include "game/world/outline_mesh_service.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

class OutlineService : public ::testing::Test {
protected:
    // The materials have to be in the store before Initialize, which starts loading them; the load
    // finishes only as frames run.
    OutlineService() {
        store->addMaterial("Outline Fill", std::string(engine::kOutlineFillShader));
        store->addMaterial("Outline Mask", std::string(engine::kOutlineMaskShader));
        service = std::make_shared<OutlineMeshMeshServices>(std::make_shared<framework::GameAssets>(store));
        service->Initialize();
        engine.runFrames(5); // the materials load
    }

    // Each call makes a new object whose own materials are plain surfaces, so outline materials
    // can be counted apart from them. Passing one mesh to two calls makes both renderers share it.
    engine::MeshRenderer& renderer(int materials = 1, engine::MeshRef mesh = nullptr) {
        engine::GameObject& o = engine.createObject("Item");
        auto& r = o.addComponent<engine::MeshRenderer>();
        std::vector<engine::MaterialRef> list;
        for (int i = 0; i < materials; ++i) {
            list.push_back(std::make_shared<engine::Material>("Surface" + std::to_string(i)));
        }
        r.setMaterials(list);
        if (mesh) {
            o.addComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
        }
        return r;
    }
    // A full outline counts 2, none counts 0, and one applied twice would count 4.
    static int outlines(const engine::MeshRenderer& r) {
        int n = 0;
        for (const auto& m : r.materials()) {
            n += m->isOutline() ? 1 : 0;
        }
        return n;
    }
    // Ticks the service directly instead of running the engine, so a test decides exactly how many
    // requests are handled.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            service->FixedTick();
        }
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::Scheduler::Scope ambient{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<OutlineMeshMeshServices> service;
};

TEST_F(OutlineService, CarriesOutOneRequestPerPhysicsStep) {
    ASSERT_TRUE(service->IsInitialized());
    auto& a = renderer();
    auto& b = renderer();
    // One call with two renderers still makes two requests: the first step outlines `a` and leaves
    // `b` as it was.
    service->AddOutline(std::vector<engine::MeshRenderer*>{&a, &b});
    steps(1);
    EXPECT_EQ(outlines(a), 2);
    EXPECT_EQ(outlines(b), 0);
    steps(1);
    EXPECT_EQ(outlines(b), 2);
    // Fill first, then mask, after the renderer's own.
    EXPECT_TRUE(a.materials()[1]->isOutlineFill());
    EXPECT_EQ(a.materials()[2]->name(), "Outline Mask");
    EXPECT_TRUE(service->IsMeshOutlined(&a));
}

TEST_F(OutlineService, RepeatedAndCrossedRequestsEndWithOneSetOfMaterials) {
    auto& a = renderer();
    // The second request is used up without effect: 1 own material + 2 = 3, where a doubled
    // outline would give 5.
    service->AddOutline(&a);
    service->AddOutline(&a);
    steps(2);
    EXPECT_EQ(a.materials().size(), 3u);
    // Add, remove, add within one step: outlined once after three.
    auto& b = renderer(2);
    // Starting from 2 materials the count goes to 4, back to 2 and to 4 again, so the order of the
    // requests has to be kept.
    service->AddOutline(&b);
    service->RemoveOutline(&b);
    service->AddOutline(&b);
    steps(3);
    EXPECT_EQ(b.materials().size(), 4u);
    EXPECT_EQ(outlines(b), 2);
    // Removing one never outlined takes nothing off.
    auto& c = renderer(2);
    service->RemoveOutline(&c);
    steps(1);
    EXPECT_EQ(c.materials().size(), 2u);
    // A renderer destroyed while its request waits is skipped.
    auto& d = renderer();
    service->AddOutline(&d);
    // `d` dangles from here on, so only the queue is checked: the request must be taken off it,
    // not left waiting.
    engine.destroyImmediate(d.gameObject());
    steps(1);
    EXPECT_EQ(service->PendingActions(), 0u);
}

TEST_F(OutlineService, BakesSmoothedNormalsOncePerMeshAndAddsAWholeMeshSubMesh) {
    // Two triangles meeting at a crease: the shared corners take the normalised sum.
    auto mesh = std::make_shared<engine::Mesh>("Crease");
    // Vertices 0 and 3 share a place, as do 1 and 4; 2 and 5 stand alone. At a shared corner the
    // normals (0, 0, 1) and (0, 1, 0) add up to (0, 1, 1), whose length is the root of 2, so y and
    // z both become about 0.707.
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->setNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->setSubMeshCount(2);
    mesh->setTriangles({0, 1, 2}, 0);
    mesh->setTriangles({3, 4, 5}, 1);
    auto& first = renderer(3, mesh);
    auto& second = renderer(3, mesh);
    service->AddOutline(&first);
    service->AddOutline(&second);
    steps(2);
    EXPECT_EQ(first.materials().size(), 5u);
    // Two sub-meshes plus the added one make 3; baking again for the second renderer would make 4.
    // An assertion, because the next line reads sub-mesh 2.
    ASSERT_EQ(mesh->subMeshCount(), 3) << "baked twice";
    EXPECT_EQ(mesh->triangles(2), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // The smoothed normals are stored in texture coordinate channel 3, which leaves the mesh's own
    // normals for ordinary shading.
    const auto& baked = mesh->uvs(3);
    const float k = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(baked[0].y, k, 1e-5f);
    EXPECT_NEAR(baked[0].z, k, 1e-5f);
    EXPECT_NEAR(baked[2].z, 1.0f, 1e-5f); // alone at its place: its own normal
    EXPECT_NEAR(baked[5].y, 1.0f, 1e-5f);
}

TEST_F(OutlineService, OppositeNormalsAtOnePointCancelToZero) {
    auto mesh = std::make_shared<engine::Mesh>("Fold");
    // -0.0 and 0.0 compare equal but differ in their bits, so grouping positions by raw bits would
    // miss this pair. The normals then sum to zero, which must stay zero: dividing by its length
    // would give NaN.
    mesh->setVertices({{-0.0f, 0, 0}, {0.0f, 0, 0}});
    mesh->setNormals({{0, 1, 0}, {0, -1, 0}});
    const auto smooth = OutlineMeshMeshServices::SmoothedNormals(*mesh);
    EXPECT_EQ(smooth[0], (engine::Vector3{0.0f}));
    EXPECT_EQ(smooth[1], (engine::Vector3{0.0f}));
}

TEST(OutlineServiceWithoutMaterials, SaysSoAndTakesNoMoreRequests) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::Scheduler::Scope ambient{engine.scheduler()};
    auto store = std::make_shared<engine::AssetStore>(engine);
    auto service = std::make_shared<OutlineMeshMeshServices>(std::make_shared<framework::GameAssets>(store));
    service->Initialize();
    engine.runFrames(5);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(log.contains("OutlineMeshServices"));
    engine::GameObject& o = engine.createObject("Item");
    auto& r = o.addComponent<engine::MeshRenderer>();
    // No step runs in between, so an empty queue means that the requests were refused on arrival
    // and can't pile up.
    for (int i = 0; i < 100; ++i) {
        service->AddOutline(&r);
    }
    EXPECT_EQ(service->PendingActions(), 0u);
}

} // namespace
} // namespace game
