/*
 * Builds the scene that the component-level physics tests share, along with the means to record
 * what its listeners hear. buildSceneRoom creates the objects through addBox and hands back plain
 * pointers to those that tests need, while the engine keeps the objects. The listeners hold a
 * pointer to the caller's Heard and append lines of the form label:what:other, so that journal
 * must outlive the engine.
 */
#pragma once

// A small room of scene objects: floor, walls, a shelf, a table with a crate on it, a trigger volume, and a
// weightless ball that tests move by its transform. Listeners write what they hear to a journal.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

#include <string>
#include <vector>

namespace engine::testing {

struct Heard {
    std::vector<std::string> lines;
    // Hands over the lines and leaves the journal empty in one go, so successive calls return
    // separate stretches of time.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class PhysicsListener : public CloneableComponent<PhysicsListener>, public ICollisionListener, public ITriggerListener {
public:
    PhysicsListener(Heard& heard, std::string label) : heard_(&heard), label_(std::move(label)) {}
    bool recordStays = true;

    void onCollisionEnter(const Collision& c) override { write("collision", c.gameObject().name()); }
    void onTriggerEnter(Collider& other) override { write("enter", other.gameObject().name()); }
    void onTriggerStay(Collider& other) override {
        if (recordStays) {
            write("stay", other.gameObject().name());
        }
    }
    void onTriggerExit(Collider& other) override { write("exit", other.gameObject().name()); }

private:
    // The label names the listener and the last part the other object: "volume:enter:Ball" is the
    // volume hearing of the ball. Tests compare these strings literally.
    void write(const char* what, const std::string& other) {
        heard_->lines.push_back(label_ + ":" + what + ":" + other);
    }
    Heard* heard_;
    std::string label_;
};

// Size is the full extent: the table, 0.8 high and centred at 0.4, spans 0 to 0.8. The position is
// set in world space even when a parent is given.
inline BoxCollider& addBox(Engine& engine, const std::string& name, Vector3 position, Vector3 size,
                           GameObject* parent = nullptr) {
    GameObject& object = engine.createObject(name, parent);
    object.transform().setPosition(position);
    auto& box = object.addComponent<BoxCollider>();
    box.setSize(size);
    return box;
}

// The four walls are left out, as they are built only to enclose the room.
struct SceneRoom {
    GameObject* floor = nullptr;
    GameObject* table = nullptr;
    GameObject* shelf = nullptr;
    GameObject* crate = nullptr;      // the body
    GameObject* crateShell = nullptr; // its collider, a child
    GameObject* volume = nullptr;     // the trigger
    GameObject* ball = nullptr;
};

inline SceneRoom buildSceneRoom(Engine& engine, Heard& heard) {
    SceneRoom room;
    room.floor = &addBox(engine, "Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}).gameObject();
    addBox(engine, "WallNorth", {0.0f, 1.5f, 10.5f}, {20.0f, 3.0f, 1.0f});
    addBox(engine, "WallSouth", {0.0f, 1.5f, -10.5f}, {20.0f, 3.0f, 1.0f});
    addBox(engine, "WallEast", {10.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 20.0f});
    addBox(engine, "WallWest", {-10.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 20.0f});
    room.shelf = &addBox(engine, "Shelf", {5.0f, 1.5f, 9.5f}, {3.0f, 0.1f, 1.0f}).gameObject();
    room.table = &addBox(engine, "Table", {0.0f, 0.4f, 0.0f}, {2.0f, 0.8f, 1.0f}).gameObject();

    room.crate = &engine.createObject("Crate");
    // The crate's bottom is at 1.3 - 0.25 = 1.05, leaving a fall of 0.25 to the table's top.
    room.crate->transform().setPosition({0.0f, 1.3f, 0.0f});
    room.crate->addComponent<Rigidbody>().setMass(2.0f);
    room.crate->addComponent<PhysicsListener>(heard, "crate");
    // Passing the crate's own world position puts the child exactly on its parent, so both report
    // the same position as they fall.
    room.crateShell = &addBox(engine, "CrateShell", {0.0f, 1.3f, 0.0f}, {0.5f, 0.5f, 0.5f}, room.crate).gameObject();
    room.crateShell->addComponent<PhysicsListener>(heard, "shell");

    // Spans y from 0.2 to 1.8, so the floor does not touch it and cause events of its own.
    auto& volume = addBox(engine, "Volume", {-5.0f, 1.0f, 0.0f}, {2.0f, 1.6f, 2.0f});
    volume.setIsTrigger(true);
    room.volume = &volume.gameObject();
    room.volume->addComponent<PhysicsListener>(heard, "volume");

    room.ball = &engine.createObject("Ball");
    // The ball's edge is at x = -7.75, and the volume begins at -6, so they start apart.
    room.ball->transform().setPosition({-8.0f, 1.0f, 0.0f});
    room.ball->addComponent<Rigidbody>().setUseGravity(false);
    room.ball->addComponent<SphereCollider>().setRadius(0.25f);
    room.ball->addComponent<PhysicsListener>(heard, "ball");
    return room;
}

} // namespace engine::testing
