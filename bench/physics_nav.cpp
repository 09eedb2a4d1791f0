// A physics step of the busiest room (one rat capsule, eight character capsules, 200 props mostly asleep), in the
// world alone and through the scene's components, and a frame of navigation (one path query and eight agents
// moving).
#include "engine/core/engine.h"
#include "engine/navigation/nav_agent_motion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

// The body is created first because the collider is tied to it by id. The id is returned so the
// caller can set the body's velocity on later steps.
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
    // The box is given by half extents: 0.5 high around y = -0.5 puts the floor's top at y = 0.
    // PhysicsStepThroughComponents passes full sizes instead, so its 60 x 1 x 60 is the same
    // floor.
    floor.shape = BoxShape{{30.0f, 0.5f, 30.0f}};
    floor.pose.position = {0.0f, -0.5f, 0.0f};
    world.createCollider(floor);
    ColliderDesc trigger;
    trigger.shape = BoxShape{{2.0f, 1.0f, 2.0f}};
    // Half a height of 1 around y = 1.1 spans 0.1 to 2.1, which keeps the trigger clear of the
    // floor while the rat starts inside it.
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
        // A grid of 20 columns and 10 rows, 1.4 apart. Prop 0 stands at x = -14, z = -14 and prop
        // 199 at x = 12.6, z = -1.4. With a half height of 0.2 and y = 0.2 each box starts exactly
        // on the floor, so it has no fall to recover from.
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
        // The velocity keeps a length of 3 while its direction turns with t, which steers the rat
        // round a circle. The characters below only swing back and forth along z, at up to 2.
        world.setVelocity(rat, {std::sin(t) * 3.0f, 0.0f, std::cos(t) * 3.0f});
        for (BodyId character : characters) {
            world.setVelocity(character, {0.0f, 0.0f, std::sin(t) * 2.0f});
        }
        world.step();
        // Taken on every iteration, so handing over the events is part of the measured step.
        benchmark::DoNotOptimize(world.takeEvents());
    }
}
BENCHMARK(PhysicsStep);

// The component counterpart of addCapsule, with the same radius and height. The object is placed
// before its collider and body are added, and the Rigidbody is returned because the benchmark
// drives it by velocity.
Rigidbody& addCapsuleObject(Engine& engine, const char* name, Vector3 at) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    return o.addComponent<Rigidbody>();
}

// The same room as scene objects: each frame is one 0.02 s step, with the system's pose pushes and write-backs.
void PhysicsStepThroughComponents(benchmark::State& state) {
    Engine engine;
    // Matches the 0.02 that t advances per iteration, so the velocity curves follow simulated
    // time.
    engine.setFrameDelta(0.02);
    GameObject& floor = engine.createObject("floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({60.0f, 1.0f, 60.0f});
    GameObject& zone = engine.createObject("zone");
    zone.transform().setPosition({0.0f, 1.1f, 0.0f});
    auto& trigger = zone.addComponent<BoxCollider>();
    trigger.setSize({4.0f, 2.0f, 4.0f});
    trigger.setIsTrigger(true);
    Rigidbody& rat = addCapsuleObject(engine, "rat", {0.0f, 1.0f, 0.0f});
    std::vector<Rigidbody*> characters;
    for (int i = 0; i < 8; ++i) {
        characters.push_back(
            &addCapsuleObject(engine, "character", {-8.0f + 2.0f * static_cast<float>(i), 1.0f, 6.0f}));
    }
    for (int i = 0; i < 200; ++i) {
        GameObject& prop = engine.createObject("prop");
        prop.transform().setPosition(
            {-14.0f + 1.4f * static_cast<float>(i % 20), 0.2f, -14.0f + 1.4f * static_cast<float>(i / 20)});
        prop.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        prop.addComponent<Rigidbody>();
    }
    engine.runFrames(200); // let the props fall asleep
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        rat.setVelocity({std::sin(t) * 3.0f, 0.0f, std::cos(t) * 3.0f});
        for (Rigidbody* character : characters) {
            character->setVelocity({0.0f, 0.0f, std::sin(t) * 2.0f});
        }
        engine.step();
    }
}
BENCHMARK(PhysicsStepThroughComponents);

void NavigationFrame(benchmark::State& state) {
    NavMesh mesh;
    NavMeshSource source;
    const int kitchen = source.addArea("Kitchen");
    // Two slabs with their tops at y = 0 meet at x = 5: plain walkable ground from -15 to 5 and
    // the kitchen from 5 to 15.
    source.addBox({-5.0f, -0.05f, 0.0f}, {10.0f, 0.05f, 15.0f}, kWalkableArea);
    source.addBox({10.0f, -0.05f, 0.0f}, {5.0f, 0.05f, 15.0f}, kitchen);
    for (int i = 0; i < 6; ++i) {
        // Six blocks in a row along z = 0, at x = -10, -6, up to 10. Each is 1.6 wide, which
        // leaves gaps of 2.4 between them.
        source.addBox({-10.0f + 4.0f * static_cast<float>(i), 0.4f, 0.0f}, {0.8f, 0.4f, 0.8f}, kNotWalkableArea);
    }
    mesh.build(source);
    std::vector<NavAgentMotion> agents(8);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // The mesh has to be built by now, since agents are placed on it. They line up at x = -12
        // with z from -10 to 7.5; agent 4 gets z = 0 and so faces the row of blocks.
        agents[i].warp(mesh, {-12.0f, 0.0f, -10.0f + 2.5f * static_cast<float>(i)});
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // Only an agent that stands still and waits for no path gets a new destination, so
            // paths under way are not restarted each frame.
            if (!agents[i].pathPending() && agents[i].velocity() == Vector3(0.0f)) {
                // The target side changes every 300 frames, 5 seconds at 1/60 s: frames 1 to 299
                // give x = 12, frames 300 to 599 give x = -12.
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
