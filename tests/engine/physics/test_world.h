/*
 * Supplies the fixed room and small helpers for tests that drive a PhysicsWorld directly, without
 * scene objects. The helpers fill in descriptors and return the ids the world hands out; the world
 * itself belongs to the caller and must outlive any use of those ids. stepFor advances it and
 * gathers contact events, which countEvents can then tally.
 */
#pragma once

// A small room built in code: floor, walls, a shelf, a table with a box on it, and a trigger volume.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <vector>

namespace engine::testing {

// Takes half extents, so the floor's 0.5 makes it 1 thick. Leaving desc.body unset is what makes
// the collider static.
inline ColliderId addStaticBox(PhysicsWorld& world, Vector3 center, Vector3 half, int layer = 0) {
    ColliderDesc desc;
    desc.shape = BoxShape{half};
    desc.pose.position = center;
    desc.layer = layer;
    return world.createCollider(desc);
}

struct DynamicThing {
    BodyId body = kNoId;
    ColliderId collider = kNoId;
};

inline DynamicThing addDynamic(PhysicsWorld& world, ColliderShape shape, Vector3 position, float mass = 1.0f,
                               int layer = 0) {
    BodyDesc body;
    body.pose.position = position;
    body.mass = mass;
    DynamicThing thing;
    // The body has to exist first, because the collider refers to it by id.
    thing.body = world.createBody(body);
    ColliderDesc collider;
    collider.shape = std::move(shape);
    collider.body = thing.body;
    collider.layer = layer;
    thing.collider = world.createCollider(collider);
    return thing;
}

inline DynamicThing addFloatingBall(PhysicsWorld& world, Vector3 position, float radius = 0.25f) {
    DynamicThing ball = addDynamic(world, SphereShape{radius}, position);
    // Gravity is switched off after creation, so the ball is still a dynamic body but hangs where
    // it was put.
    world.setUseGravity(ball.body, false);
    return ball;
}

struct Room {
    ColliderId floor = kNoId; // top at y = 0
    ColliderId northWall = kNoId;
    ColliderId shelf = kNoId;   // top at y = 1.5, at x = -4
    ColliderId table = kNoId;   // top at y = 0.8, at x = 4
    DynamicThing box;           // 0.2 m cube resting on the table
    ColliderId trigger = kNoId; // 2 m cube around (0, 1.5, 5), clear of the floor
};

inline Room buildRoom(PhysicsWorld& world) {
    Room room;
    room.floor = addStaticBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f});
    room.northWall = addStaticBox(world, {0.0f, 2.0f, 10.25f}, {10.0f, 2.0f, 0.25f});
    // The other three walls are not kept in Room. With the north wall their inner faces lie at 10,
    // flush with the floor's edge.
    addStaticBox(world, {0.0f, 2.0f, -10.25f}, {10.0f, 2.0f, 0.25f});
    addStaticBox(world, {10.25f, 2.0f, 0.0f}, {0.25f, 2.0f, 10.0f});
    addStaticBox(world, {-10.25f, 2.0f, 0.0f}, {0.25f, 2.0f, 10.0f});
    room.shelf = addStaticBox(world, {-4.0f, 1.45f, 0.0f}, {1.0f, 0.05f, 0.3f});
    room.table = addStaticBox(world, {4.0f, 0.4f, 0.0f}, {0.6f, 0.4f, 0.6f});
    // Centre 0.9 minus half height 0.1 meets the table's top at 0.8, so the box starts at rest
    // instead of falling.
    room.box = addDynamic(world, BoxShape{{0.1f, 0.1f, 0.1f}}, {4.0f, 0.9f, 0.0f}, 0.5f);
    ColliderDesc trigger;
    trigger.shape = BoxShape{{1.0f, 1.0f, 1.0f}};
    trigger.pose.position = {0.0f, 1.5f, 5.0f};
    trigger.isTrigger = true;
    room.trigger = world.createCollider(trigger);
    return room;
}

inline std::vector<ContactEvent> stepFor(PhysicsWorld& world, int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
        world.step();
        // Events are taken after each step, so the result lists them in the order of the steps.
        for (const ContactEvent& event : world.takeEvents()) {
            all.push_back(event);
        }
    }
    return all;
}

// Accepts the pair either way round, so callers need not know which collider an event names first.
inline long countEvents(const std::vector<ContactEvent>& events, ContactEventType type, ColliderId a, ColliderId b) {
    return std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
        return e.type == type && ((e.first == a && e.second == b) || (e.first == b && e.second == a));
    });
}

} // namespace engine::testing
