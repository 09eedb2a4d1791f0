/*
 * Simulates wheels with Bullet's raycast vehicle, one for each body that has enabled wheels.
 * Adding, removing, toggling or redefining a wheel rebuilds the whole vehicle, because Bullet's
 * has no way to take a wheel out. The torque and steering setters just store values, which
 * driveWheels hands to the vehicle before a step. A record's index names its wheel in the current
 * vehicle and is -1 outside it, so it has to be checked before the vehicle is used.
 */
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Bullet's friction slip is a friction coefficient; stiffness 1 grips like rubber on a dry floor.
constexpr float kWheelGrip = 1.2f;
// Share of the rolling moment from sideways tyre forces that reaches the chassis: at 0 it would
// not lean in a corner, at 1 it would get the full moment.
constexpr float kRollInfluence = 0.1f;

// With a spring of 20000 and a chassis of 1000, the stiffness becomes 20. The mass is read when
// the vehicle is built, so a later change of mass needs a rebuild to take effect here, and it must
// not be zero.
void tuneWheel(btWheelInfo& info, const WheelDesc& desc, float chassisMass) {
    // Bullet's suspension works per unit of chassis mass.
    info.m_suspensionStiffness = desc.spring / chassisMass;
    info.m_wheelsDampingCompression = desc.damper / chassisMass;
    info.m_wheelsDampingRelaxation = desc.damper / chassisMass;
    info.m_frictionSlip = kWheelGrip * desc.sidewaysStiffness;
    info.m_rollInfluence = kRollInfluence;
    // Bullet cuts the suspension force off at this value, and its much lower default would be
    // reached by a heavy chassis.
    info.m_maxSuspensionForce = 1e7f;
    // Bullet wants this one in centimetres: 0.3 becomes 30.
    info.m_maxSuspensionTravelCm = desc.suspensionDistance * 100.0f;
}

// Empties the raycaster's hit list ahead of each update, so that entry i belongs to wheel i of
// that update. Otherwise the list would keep growing and hitAt would go on returning the oldest
// hits. The raycaster must outlive the vehicle, which BodyRecord ensures by declaring it first.
class EngineVehicle : public btRaycastVehicle {
public:
    EngineVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, VehicleRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(*raycaster) {}
    void updateVehicle(btScalar step) override {
        raycaster_.beginUpdate();
        btRaycastVehicle::updateVehicle(step);
    }

private:
    VehicleRaycaster& raycaster_;
};

} // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const auto hit = impl_.castRay(from, to, impl_.matrix.maskFor(chassis_.layer()), QueryTriggers::Ignore, &chassis_);
    // A miss is stored too, to keep later wheels at their own index: with hits 4, none and 9,
    // wheel 2 still finds 9.
    hits_.push_back(hit ? hit->hit.collider : kNoId);
    if (!hit) {
        // A null result tells the vehicle that this wheel is in the air.
        return nullptr;
    }
    result.m_hitPointInWorld = toBt(hit->hit.point);
    result.m_hitNormalInWorld = toBt(hit->hit.normal);
    result.m_distFraction = hit->fraction;
    // Every object of this world is a btRigidBody, which is what the vehicle expects back.
    return const_cast<btRigidBody*>(btRigidBody::upcast(hit->object));
}

void PhysicsWorld::Impl::rebuildVehicle(BodyRecord& body) {
    if (body.vehicle) {
        // The world holds a plain pointer to the vehicle, so it has to be taken out before it is
        // destroyed.
        world->removeAction(body.vehicle.get());
        body.vehicle.reset();
    }
    std::vector<WheelRecord*> active;
    for (WheelRecord* wheel : body.wheels) {
        // Reset for disabled wheels too, as their old index would point into a vehicle that is
        // gone.
        wheel->index = -1;
        if (wheel->enabled) {
            active.push_back(wheel);
        }
    }
    if (active.empty()) {
        if (!body.kinematic && body.rigidBody->isInWorld()) {
            // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, which a body with
            // wheels was given below, so the state has to be forced.
            body.rigidBody->forceActivationState(ACTIVE_TAG);
        }
        return;
    }
    if (!body.raycaster) {
        body.raycaster = std::make_unique<VehicleRaycaster>(*this, body);
    }
    body.vehicle = std::make_unique<EngineVehicle>(tuning, body.rigidBody.get(), body.raycaster.get());
    // Right, up and forward are the x, y and z axes.
    body.vehicle->setCoordinateSystem(0, 1, 2);
    for (WheelRecord* wheel : active) {
        const WheelDesc& desc = wheel->desc;
        // The chassis has its origin at the centre of mass, so positions are shifted to it: a
        // wheel at height 0.3 with the centre at 0.5 goes in at -0.2. The ray points down and the
        // axle along negative x.
        btWheelInfo& info =
            body.vehicle->addWheel(toBt(desc.position - body.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                   desc.suspensionDistance, desc.radius, tuning, false);
        tuneWheel(info, desc, body.mass);
        wheel->index = body.vehicle->getNumWheels() - 1;
    }
    world->addAction(body.vehicle.get());
    // Driving forces do not wake a sleeping body in Bullet, so a chassis with active wheels is
    // kept from falling asleep.
    body.rigidBody->forceActivationState(DISABLE_DEACTIVATION);
}

// Writes all inputs anew each time, which also restores them after a rebuild has left the vehicle
// with none.
void PhysicsWorld::Impl::driveWheels() {
    for (auto& [id, wheel] : wheels) {
        btRaycastVehicle* vehicle = wheel->body->vehicle.get();
        if (vehicle == nullptr || wheel->index < 0) {
            continue;
        }
        // Keeps the divisions below from dividing by zero.
        const float radius = std::max(wheel->desc.radius, 1e-3f);
        // Torque over radius is the force at the ground: 300 on a radius of 0.3 gives 1000.
        vehicle->applyEngineForce(wheel->motorTorque / radius, wheel->index);
        // Bullet takes the brake as an impulse per step, unlike the engine force, hence the factor
        // fixedStep: 1000 over a step of 0.02 is 20.
        vehicle->setBrake(wheel->brakeTorque / radius * fixedStep, wheel->index);
        vehicle->setSteeringValue(glm::radians(wheel->steerAngle), wheel->index);
    }
}

WheelId PhysicsWorld::createWheel(BodyId bodyId, const WheelDesc& desc) {
    BodyRecord* body = impl_->findBody(bodyId);
    if (body == nullptr) {
        return kNoId;
    }
    auto record = std::make_unique<WheelRecord>();
    record->id = ++impl_->nextId;
    record->body = body;
    record->desc = desc;
    // Ids only grow, so appending keeps the list sorted by id. The pointer stays valid because
    // moving the unique_ptr into the map does not move the record.
    body->wheels.push_back(record.get());
    const WheelId id = record->id;
    impl_->wheels.emplace(id, std::move(record));
    impl_->rebuildVehicle(*body);
    return id;
}

void PhysicsWorld::destroyWheel(WheelId id) {
    WheelRecord* wheel = impl_->findWheel(id);
    if (wheel == nullptr) {
        return;
    }
    // Fetched first because the record is gone after the erase, and taken off the body's list
    // before the rebuild walks it.
    BodyRecord& body = *wheel->body;
    std::erase(body.wheels, wheel);
    impl_->wheels.erase(id);
    impl_->rebuildVehicle(body);
}

void PhysicsWorld::setWheelEnabled(WheelId id, bool enabled) {
    WheelRecord* wheel = impl_->findWheel(id);
    // Setting the same state again skips the rebuild, which would reset the suspension of all the
    // body's wheels.
    if (wheel != nullptr && wheel->enabled != enabled) {
        wheel->enabled = enabled;
        impl_->rebuildVehicle(*wheel->body);
    }
}

void PhysicsWorld::setWheel(WheelId id, const WheelDesc& desc) {
    if (WheelRecord* wheel = impl_->findWheel(id)) {
        wheel->desc = desc;
        impl_->rebuildVehicle(*wheel->body);
    }
}

void PhysicsWorld::setMotorTorque(WheelId id, float newtonMetres) {
    if (WheelRecord* wheel = impl_->findWheel(id)) {
        // The sign is kept, so a negative torque drives the other way, whereas the brake below is
        // clamped at zero.
        wheel->motorTorque = newtonMetres;
    }
}

void PhysicsWorld::setBrakeTorque(WheelId id, float newtonMetres) {
    if (WheelRecord* wheel = impl_->findWheel(id)) {
        wheel->brakeTorque = std::max(0.0f, newtonMetres);
    }
}

void PhysicsWorld::setSteerAngle(WheelId id, float degrees) {
    if (WheelRecord* wheel = impl_->findWheel(id)) {
        wheel->steerAngle = degrees;
    }
}

// Casts nothing itself but reads what the vehicle holds for the wheel, and takes the collider from
// the raycaster. After a rebuild there is no contact until the vehicle updates again.
std::optional<WheelHit> PhysicsWorld::wheelGroundHit(WheelId id) const {
    const WheelRecord* wheel = impl_->findWheel(id);
    if (wheel == nullptr || wheel->index < 0) {
        return std::nullopt;
    }
    const btWheelInfo& info = wheel->body->vehicle->getWheelInfo(wheel->index);
    if (!info.m_raycastInfo.m_isInContact) {
        return std::nullopt;
    }
    return WheelHit{toGlm(info.m_raycastInfo.m_contactPointWS), toGlm(info.m_raycastInfo.m_contactNormalWS),
                    info.m_wheelsSuspensionForce, wheel->body->raycaster->hitAt(wheel->index)};
}

Pose PhysicsWorld::wheelWorldPose(WheelId id) const {
    const WheelRecord* wheel = impl_->findWheel(id);
    if (wheel == nullptr) {
        return {};
    }
    if (wheel->index >= 0) {
        btRaycastVehicle& vehicle = *wheel->body->vehicle;
        // Recomputes the wheel from the chassis, steering and suspension length. The false asks
        // for the rigid body's own transform instead of the interpolated one of its motion state.
        vehicle.updateWheelTransform(wheel->index, false);
        const btTransform& transform = vehicle.getWheelInfo(wheel->index).m_worldTransform;
        return {toGlm(transform.getOrigin()), toGlm(transform.getRotation()), Vector3{1.0f}};
    }
    // A wheel out of the simulation hangs at full suspension length, straight.
    const btTransform object = impl_->objectTransform(*wheel->body);
    // Not shifted by the centre of mass as in rebuildVehicle, because this transform is that of
    // the object itself.
    const Vector3 local = wheel->desc.position - kUp * wheel->desc.suspensionDistance;
    return {toGlm(object * toBt(local)), toGlm(object.getRotation()), Vector3{1.0f}};
}

} // namespace engine
