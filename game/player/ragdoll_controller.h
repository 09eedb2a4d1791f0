#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/signals/player_signals.h"

#include <vector>

namespace game {

class PlayerControl;
class UnitInteracter;

// Knocks the rat down when it is hit: its body and controls go still and its ragdoll bones fall, pushed away
// from the hitter, until the revival switches the ragdoll off.
class RagdollController : public framework::InjectableComponent<RagdollController> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<IComponentLocatorService> locator) {
        signalBus = std::move(bus);
        componentLocator = std::move(locator);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<IComponentLocatorService> componentLocator;
    engine::Weak<PlayerControl> playerControl;
    engine::Weak<UnitInteracter> unitInteracter;
    engine::Weak<engine::Animator> anim;
    engine::Weak<engine::Rigidbody> playerRb;
    std::vector<engine::Weak<engine::Collider>> playerCol;
    std::vector<engine::Weak<engine::Rigidbody>> ragdollRb; // the first is the root bone
    std::vector<engine::Weak<engine::Collider>> ragdollCol;
    bool inRagdollMode = false;
    engine::Weak<engine::Transform> hitter;
    engine::Vector3 knockbackDirection{0.0f};
    float knockbackForce = 0.0f;
    // The rat's visible body, which lies where the root bone lies while the ragdoll is on.
    engine::Weak<engine::GameObject> ragdollVisual;

    void ActiveRagdoll(bool active);
    void AddForceUp(float force);

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void SetHitter(const HitPlayer& hit);
    void OnActiveRagdoll(const ::game::ActiveRagdoll& signal) { ActiveRagdoll(signal.active); }
    void EnableRagdoll();
    void DisableRagdoll();
    void setControls(bool enabled) const;

    struct RestPose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<RestPose> rest_;
    RestPose visualRest_{};
    bool subscribed_ = false;
};

} // namespace game
