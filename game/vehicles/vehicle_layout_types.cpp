/*
 * Registers, for each component type a world file may name, a reader that fills a new component
 * from its layout fields. Fields common to all vehicles or to the reward triggers are read by two
 * helpers that the type's own reader calls first. Plain values pass the component's current value
 * as the fallback, so the defaults stay in the component classes. Optional references are asked
 * for only after has confirmed them, and lists are appended entry by entry.
 */
#include "game/vehicles/vehicle_layout_types.h"

#include "engine/physics/wheel_collider.h"
#include "game/items/element_spawner.h"
#include "game/items/reward_trigger.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/glider_controller.h"
#include "game/vehicles/vehicle_trigger.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"

namespace game {
namespace {

// Shared by the car and glider readers. An absent field leaves the reference as it was, so a
// vehicle without, say, an ExitPosition still loads and the code using it has to cope with an
// empty one.
void readVehicleBase(VehicleBase& c, LayoutFields& f) {
    if (f.has("SitPosition")) {
        c.SitPosition = f.object("SitPosition");
    }
    if (f.has("ExitPosition")) {
        c.ExitPosition = f.object("ExitPosition");
    }
    if (f.has("Col")) {
        c.Col = f.component<engine::Collider>("Col");
    }
    if (f.has("Effect")) {
        c.Effect = f.object("Effect");
    }
}

void readRewardBase(RewardTriggerBase& c, LayoutFields& f) {
    c.NeedDisable = f.boolean("NeedDisable", c.NeedDisable);
    // Pairs each field name with a pointer to the member it fills, so the four optional objects
    // share one check. Another optional object of this kind needs just one more pair.
    for (auto [name, field] : {std::pair{"Lock", &c.Lock}, std::pair{"Crack", &c.Crack}, std::pair{"Beam", &c.Beam},
                               std::pair{"IconAds", &c.IconAds}}) {
        if (f.has(name)) {
            *field = f.object(name);
        }
    }
    if (f.has("TweenAnimation")) {
        c.TweenAnimation = f.component<engine::TweenAnimation>("TweenAnimation");
    }
    if (f.has("LookAtConstraint")) {
        c.LookAtConstraint = f.component<engine::LookAtConstraint>("LookAtConstraint");
    }
}

void addVehicleTypes(WorldComponentTypes& t) {
    t.add<engine::WheelCollider>("WheelCollider", [](engine::WheelCollider& c, LayoutFields& f) {
        c.setRadius(f.number("radius", c.radius()));
        c.setSuspensionDistance(f.number("suspensionDistance", c.suspensionDistance()));
        // Spring and damper go in through one setter, so each falls back to its own current value:
        // a layout giving only the spring keeps the damper.
        c.setSuspensionSpring(f.number("spring", c.spring()), f.number("damper", c.damper()));
        // Unlike the other fields, the fallback here is a fixed false and not the collider's
        // current state: a wheel is switched on only by a layout that says so.
        c.setEnabled(f.boolean("enabled", false));
    });
    t.add<CarController>("CarController", [](CarController& c, LayoutFields& f) {
        readVehicleBase(c, f);
        c.Control = f.boolean("Control", c.Control);
        c.MaxAcceleration = f.number("MaxAcceleration", c.MaxAcceleration);
        c.BrakeAcceleration = f.number("BrakeAcceleration", c.BrakeAcceleration);
        c.TurnSensitivity = f.number("TurnSensitivity", c.TurnSensitivity);
        c.MaxSteerAngle = f.number("MaxSteerAngle", c.MaxSteerAngle);
        c.MaxSpeed = f.number("MaxSpeed", c.MaxSpeed);
        c.CenterOfMass = f.vector3("CenterOfMass", c.CenterOfMass);
        c.AntiRollForce = f.number("AntiRollForce", c.AntiRollForce);
        // The wheel is built afresh for each entry, so nothing carries over from the one before,
        // and wheels keep the order of the layout. An entry without an axel counts as a front
        // wheel.
        f.each("Wheels", [&](LayoutFields& w) {
            CarController::Wheel wheel;
            if (w.has("WheelVisual")) {
                wheel.WheelVisual = w.object("WheelVisual");
            }
            // Read without a has check, unlike the visual: a wheel may go without a visual, but
            // its collider is expected in the layout.
            wheel.WheelCollider = w.component<engine::WheelCollider>("WheelCollider");
            wheel.axel = w.enumeration("axel", CarController::Axel::Front);
            c.Wheels.push_back(wheel);
        });
    });
    t.add<GliderController>("GliderController", [](GliderController& c, LayoutFields& f) {
        readVehicleBase(c, f);
        c.forwardSpeed = f.number("forwardSpeed", c.forwardSpeed);
        c.fallGravity = f.number("fallGravity", c.fallGravity);
        c.rotationSpeed = f.number("rotationSpeed", c.rotationSpeed);
        // Layer masks have their own reader; as with the numbers, the component's current mask is
        // the fallback.
        c.groundLayer = f.layers("groundLayer", c.groundLayer);
        c.groundCheckDistance = f.number("groundCheckDistance", c.groundCheckDistance);
        c.spinCount = f.number("spinCount", c.spinCount);
        c.spinHeight = f.number("spinHeight", c.spinHeight);
        c.ClippingDistance = f.number("ClippingDistance", c.ClippingDistance);
        c.ClippingMask = f.layers("ClippingMask", c.ClippingMask);
        if (f.has("visualHolder")) {
            c.visualHolder = f.object("visualHolder");
        }
        if (f.has("RayPoint")) {
            c.RayPoint = f.object("RayPoint");
        }
        // Appends to the list and does not replace it, so colliders already held by the component
        // would stay in front of these.
        for (engine::Collider* collider : f.components<engine::Collider>("colliders")) {
            c.colliders.emplace_back(collider);
        }
    });
    // Needs no reader: the trigger finds its vehicle among its parents in awake, and tries again
    // in start.
    t.add<VehicleTrigger>("VehicleTrigger");
}

void addRewardTypes(WorldComponentTypes& t) {
    t.add<RewardBoxTrigger>("RewardBoxTrigger", [](RewardBoxTrigger& c, LayoutFields& f) {
        readRewardBase(c, f);
        // These three are read without a has check, unlike the optional references of
        // readRewardBase, so a reward box is expected to name all of them.
        c.SpawnPos = f.object("SpawnPos");
        c.JumpPos = f.object("JumpPos");
        c.Body = f.object("Body");
    });
    t.add<VendingMachineTrigger>("VendingMachineTrigger", [](VendingMachineTrigger& c, LayoutFields& f) {
        readRewardBase(c, f);
        if (f.has("Anim")) {
            c.Anim = f.component<engine::Animator>("Anim");
        }
    });
    // The scene events of a vehicle's spot: each vehicle named is unlocked.
    t.add<VehicleRewardTrigger>("VehicleRewardTrigger", [](VehicleRewardTrigger& c, LayoutFields& f) {
        readRewardBase(c, f);
        c.Type = f.enumeration("Type", c.Type);
        // Asks for the base type, so the list can name cars and gliders alike. Each vehicle
        // becomes one callback, kept in layout order.
        for (VehicleBase* vehicle : f.components<VehicleBase>("ActiveCar")) {
            engine::Weak<VehicleBase> weak(vehicle);
            // The callback may run long after loading, so it holds a weak reference: if the
            // vehicle has been destroyed by then, the call does nothing.
            c.ActiveCar.push_back([weak] {
                if (weak) {
                    weak->OnAvailableVehicle();
                }
            });
        }
    });
    t.add<ItemRewardTrigger>("ItemRewardTrigger", [](ItemRewardTrigger& c, LayoutFields& f) {
        readRewardBase(c, f);
        c.ItemPos = f.object("ItemPos");
    });
    t.add<ItemRewardSpawner>("ItemRewardSpawner", [](ItemRewardSpawner& c, LayoutFields& f) {
        // Each entry ties together a position, a template name and the trigger for that spot. The
        // template is stored under the key Template although the member is called TemplateName.
        f.each("ItemRewardPosList", [&](LayoutFields& e) {
            ItemRewardPos entry;
            entry.Pos = e.object("Pos");
            entry.TemplateName = e.text("Template");
            entry.ItemRewardTrigger = e.component<ItemRewardTrigger>("ItemRewardTrigger");
            c.ItemRewardPosList.push_back(entry);
        });
    });
}

} // namespace

void addVehicleAndRewardTypes(WorldComponentTypes& t) {
    addVehicleTypes(t);
    addRewardTypes(t);
}

} // namespace game
