/*
 * Extends the weapons' world with a fake ad service and builders for a drivable car, a glider and
 * their entry zones. A builder assembles the object, sets the controller's fields and injects it
 * last, so a test gets a vehicle that is complete but still locked and parked. The ad service is
 * one shared object: the game asks it for ads while the test reads its requests and changes its
 * answer.
 */
#pragma once

#include "engine/physics/wheel_collider.h"
#include "game/player/camera/camera_follow.h"
#include "game/player/camera/moving_platform.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/glider_controller.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_trigger.h"
#include "../fake_ad_services.h"
#include "weapon_world.h"

#include <functional>
#include <string>
#include <vector>

namespace game::testing {

// The weapons' world with the ads and vehicles built as the world file builds them.
class VehicleWorld : public WeaponWorld {
protected:
    // The base call keeps the weapon table registered; leaving it out would lose it for tests in
    // this world.
    void registerServices(framework::di::ContainerBuilder& b) override {
        WeaponWorld::registerServices(b);
        b.RegisterInstance<IAdServices>(ads).AsSelf();
    }

    // Makes only the zone itself; the caller adds the component that reacts to it.
    engine::GameObject& trigger(engine::GameObject& parent, const std::string& name, engine::Vector3 size) {
        engine::GameObject& zone = engine.createObject(name, &parent);
        zone.setLayer(engine::requireLayer("Trigger"));
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(true);
        return zone;
    }

    // A small car on four wheels with its seat and an entry zone 3 m wide around it, facing +z.
    CarController& car(engine::Vector3 at) {
        engine::GameObject& root = engine.createObject("Car");
        // Raised so the wheels start clear of the ground: radius 0.15 plus suspension 0.1 reaches
        // 0.25 m down from a height of 0.3.
        root.transform().setPosition(at + engine::Vector3{0, 0.3f, 0});
        auto& body = root.addComponent<engine::Rigidbody>();
        body.setMass(100.0f);
        // A parked car is kinematic with its wheels off, so it neither falls nor rolls; entering
        // it reverses both.
        body.setIsKinematic(true);
        auto& col = root.addComponent<engine::BoxCollider>();
        col.setSize({0.7f, 0.25f, 1.1f});
        engine::GameObject& frame = engine.createObject("Frame", &root);
        // A second collider that is not handed to the controller, unlike Col, which is switched
        // off while the car is driven.
        frame.addComponent<engine::BoxCollider>().setSize({0.6f, 0.2f, 1.0f});
        engine::GameObject& seat = engine.createObject("SitPosition", &root);
        seat.transform().setLocalPosition({0, 0.2f, 0});
        trigger(root, "EntryZone", {3.0f, 2.0f, 3.0f}).addComponent<VehicleTrigger>();
        auto& c = root.addComponent<CarController>();
        c.Control = false;
        c.MaxAcceleration = 1.5f;
        c.SitPosition = &seat;
        c.Col = &col;
        // Front pair first, then the rear pair. The loop's i < 2 and the tests' use of wheel 0 as
        // front and wheel 2 as rear rely on this order.
        const engine::Vector3 corners[] = {{-0.35f, 0, 0.45f}, {0.35f, 0, 0.45f}, {-0.35f, 0, -0.45f}, {0.35f, 0, -0.45f}};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& w = engine.createObject("Wheel" + std::to_string(i), &root);
            w.transform().setLocalPosition(corners[i]);
            auto& wheel = w.addComponent<engine::WheelCollider>();
            wheel.setRadius(0.15f);
            wheel.setSuspensionDistance(0.1f);
            wheel.setSuspensionSpring(10000.0f, 800.0f);
            wheel.setEnabled(false);
            c.Wheels.push_back({nullptr, &wheel, i < 2 ? CarController::Axel::Front : CarController::Axel::Rear});
        }
        inject(root);
        return c;
    }

    // The glider has the same seat and 3 m entry zone as the car, but no wheels or gravity: it
    // flies at forwardSpeed, here 3 m/s.
    GliderController& glider(engine::Vector3 at) {
        engine::GameObject& root = engine.createObject("Glider");
        root.transform().setPosition(at + engine::Vector3{0, 0.2f, 0});
        auto& body = root.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        body.setUseGravity(false);
        auto& col = root.addComponent<engine::BoxCollider>();
        col.setSize({1.0f, 0.1f, 0.5f});
        engine::GameObject& seat = engine.createObject("SitPosition", &root);
        seat.transform().setLocalPosition({0, 0.1f, 0});
        trigger(root, "EntryZone", {3.0f, 2.0f, 3.0f}).addComponent<VehicleTrigger>();
        auto& g = root.addComponent<GliderController>();
        g.SitPosition = &seat;
        g.Col = &col;
        g.colliders = {&col};
        g.forwardSpeed = 3.0f;
        inject(root);
        return g;
    }

    // Finds the scope through the rat, so the new object gets the same services as the player.
    // Call it after the components and children have been added.
    void inject(engine::GameObject& root) {
        auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
        framework::di::InjectSceneObject(scope->Container(), root);
    }

    // Closed early unless a test says otherwise.
    std::shared_ptr<FakeAdServices> ads = std::make_shared<FakeAdServices>(false);
};

} // namespace game::testing
