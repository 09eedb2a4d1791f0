// A physics step of the busiest room (one rat capsule, eight character capsules, 200 props mostly asleep), and
// a frame of navigation (one path query and eight agents moving).
#include "engine/navigation/nav_agent_motion.h"
#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

BodyId addCapsule(PhysicsWorld& world, Vector3 at) {
    BodyDesc body;
    body.pose.position = at;
    BodyId id = world.createBody(body);
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{0.3f, 1.8f, 1};
    capsule.body = id;
    world.createCollider(capsule);
    return id;
}

void PhysicsStep(benchmark::State& state) {
    PhysicsWorld world;
    ColliderDesc floor;
    floor.shape = BoxShape{{30.0f, 0.5f, 30.0f}};
    floor.pose.position = {0.0f, -0.5f, 0.0f};
    world.createCollider(floor);
    ColliderDesc trigger;
    trigger.shape = BoxShape{{2.0f, 1.0f, 2.0f}};
    trigger.pose.position = {0.0f, 1.1f, 0.0f};
    trigger.isTrigger = true;
    world.createCollider(trigger);
    BodyId rat = addCapsule(world, {0.0f, 1.0f, 0.0f});
    std::vector<BodyId> characters;
    for (int i = 0; i < 8; ++i) {
        characters.push_back(addCapsule(world, {-8.0f + 2.0f * static_cast<float>(i), 1.0f, 6.0f}));
    }
    for (int i = 0; i < 200; ++i) {
        BodyDesc body;
        body.pose.position = {-14.0f + 1.4f * static_cast<float>(i % 20), 0.2f,
                              -14.0f + 1.4f * static_cast<float>(i / 20)};
        BodyId prop = world.createBody(body);
        ColliderDesc box;
        box.shape = BoxShape{{0.2f, 0.2f, 0.2f}};
        box.body = prop;
        world.createCollider(box);
    }
    for (int i = 0; i < 200; ++i) {
        world.step(); // let the props fall asleep
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        world.setVelocity(rat, {std::sin(t) * 3.0f, 0.0f, std::cos(t) * 3.0f});
        for (BodyId character : characters) {
            world.setVelocity(character, {0.0f, 0.0f, std::sin(t) * 2.0f});
        }
        world.step();
        benchmark::DoNotOptimize(world.takeEvents());
    }
}
BENCHMARK(PhysicsStep);

void NavigationFrame(benchmark::State& state) {
    NavMesh mesh;
    NavMeshSource source;
    const int kitchen = source.addArea("Kitchen");
    source.addBox({-5.0f, -0.05f, 0.0f}, {10.0f, 0.05f, 15.0f}, kWalkableArea);
    source.addBox({10.0f, -0.05f, 0.0f}, {5.0f, 0.05f, 15.0f}, kitchen);
    for (int i = 0; i < 6; ++i) {
        source.addBox({-10.0f + 4.0f * static_cast<float>(i), 0.4f, 0.0f}, {0.8f, 0.4f, 0.8f}, kNotWalkableArea);
    }
    mesh.build(source);
    std::vector<NavAgentMotion> agents(8);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        agents[i].warp(mesh, {-12.0f, 0.0f, -10.0f + 2.5f * static_cast<float>(i)});
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (!agents[i].pathPending() && agents[i].velocity() == Vector3(0.0f)) {
                const float side = (frame / 300) % 2 ? -12.0f : 12.0f;
                agents[i].setDestination({side, 0.0f, -10.0f + 2.5f * static_cast<float>(i)});
            }
            agents[i].update(mesh, 1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(mesh.calculatePath({-12.0f, 0.0f, -12.0f}, {12.0f, 0.0f, 12.0f}));
    }
}
BENCHMARK(NavigationFrame);

} // namespace
