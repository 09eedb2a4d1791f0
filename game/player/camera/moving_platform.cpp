/*
 * Moves a body along with a platform by applying the platform's change of pose since the last
 * frame. A trigger or a direct call to AddPlayerToPlatform attaches it and records the pose to
 * measure from; update applies the difference and records the pose anew. Leaving the trigger or a
 * death signal detaches it.
 */
#include "game/player/camera/moving_platform.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/player/player_control.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void MovingPlatform::start() {
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&MovingPlatform::OnPlayerDie>(this);
    }
}

void MovingPlatform::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&MovingPlatform::OnPlayerDie>(this);
    }
}

void MovingPlatform::AddPlayerToPlatform(engine::Transform& platform) {
    BodyPlatform = &platform.gameObject();
    // The pose is recorded on attaching; otherwise the first update would add the whole distance
    // from an older recorded pose.
    LastPlatformPosition = platform.position();
    LastPlatformRotation = platform.rotation();
    IsOnPlatform = true;
}

void MovingPlatform::RemovePlayerFromPlatform() {
    BodyPlatform = {};
    IsOnPlatform = false;
}

void MovingPlatform::onTriggerEnter(engine::Collider& other) {
    // While attached, further platform triggers are ignored and the first platform keeps the body.
    if (other.tag() == kPlatformTag && !IsOnPlatform) {
        AddPlayerToPlatform(other.transform());
    }
}

void MovingPlatform::onTriggerExit(engine::Collider& other) {
    if (other.tag() != kPlatformTag || !IsOnPlatform) {
        return;
    }
    const PlayerControl* player = Player.get();
    const PlayerOnVehicle* seat = player ? player->OnVehicle.get() : nullptr;
    if (seat && seat->CurrentVehicle) {
        return; // the seat keeps the rat on a vehicle's platform
    }
    RemovePlayerFromPlatform();
}

void MovingPlatform::update() {
    const engine::GameObject* platformObject = BodyPlatform.get();
    engine::GameObject* bodyObject = BodyTransform.get();
    if (!IsOnPlatform || !platformObject || !bodyObject) {
        return;
    }
    const engine::Transform* platform = &platformObject->transform();
    engine::Transform* body = &bodyObject->transform();
    // A platform going from x = 2 to 2.5 moves a body at 7 to 7.5, so the body's own movement is
    // kept.
    deltaPosition = platform->position() - LastPlatformPosition;
    body->setPosition(body->position() + deltaPosition);
    // This is the turn in world space, hence it goes on the left of the body's rotation.
    // Normalizing stops rounding errors from building up over many frames.
    deltaRotation = platform->rotation() * glm::inverse(LastPlatformRotation);
    body->setRotation(glm::normalize(deltaRotation * body->rotation()));
    LastPlatformPosition = platform->position();
    LastPlatformRotation = platform->rotation();
}

} // namespace game
