#pragma once

#include "engine/core/math.h"
#include "engine/physics/collision_listeners.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/player_signals.h"

#include <memory>
#include <string_view>

namespace game {

class PlayerControl;

// Carries the rat with a moving object (or a vehicle seat): each frame the rat moves by the platform's movement
// and turns by its turn, in place (it is not swung round the platform's pivot).
class MovingPlatform : public framework::InjectableComponent<MovingPlatform>, public engine::ITriggerListener {
public:
    static constexpr std::string_view kPlatformTag = "MovingPlatform";

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<PlayerControl> Player;
    engine::Weak<engine::GameObject> BodyTransform;
    bool IsOnPlatform = false;
    engine::Weak<engine::GameObject> BodyPlatform;
    engine::Vector3 LastPlatformPosition{0.0f};
    engine::Quaternion LastPlatformRotation = engine::identityRotation();
    engine::Vector3 deltaPosition{0.0f};
    engine::Quaternion deltaRotation = engine::identityRotation();

    void AddPlayerToPlatform(engine::Transform& platform);
    void RemovePlayerFromPlatform();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void OnPlayerDie(const game::OnPlayerDie&) { RemovePlayerFromPlatform(); }
    bool subscribed_ = false;
};

} // namespace game
