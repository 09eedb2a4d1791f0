#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/tasks/routine_handle.h"
#include "game/weapons/weapon_base.h"

#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

namespace game {

enum class TriggerExplodeType : std::int32_t { OnContact = 0, OnThrow = 1 };
BOOST_DESCRIBE_ENUM(TriggerExplodeType, OnContact, OnThrow)

// A single-use weapon the rat throws: its use asks the hand to throw it.
class WeaponThrowBase : public WeaponBase {
public:
    WeaponThrowBase() = default;
    WeaponThrowBase(const WeaponThrowBase& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WeaponThrowBase>(*this); }

    // Set by the first throw through a use (and, before the tutorial's throw at the chef, from the start); never
    // cleared, also through reuse from the pool.
    bool IsThrew = false;
    virtual void OnThrow();
};

class ThrowWeapon : public WeaponThrowBase {
public:
    ThrowWeapon() = default;
    ThrowWeapon(const ThrowWeapon& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<ThrowWeapon>(*this); }

    void Initialize() override;
    void Use() override;
};

// Acts on the character it hits and alerts the characters around where it lands.
class EffectOnHitWeapon : public ThrowWeapon {
public:
    static constexpr float AlertDistance = 10.0f;

    EffectOnHitWeapon() = default;
    EffectOnHitWeapon(const EffectOnHitWeapon& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<EffectOnHitWeapon>(*this); }

    bool poolOnNonNpcCollision = false;
    void onCollisionEnter(const engine::Collision& collision) override;
};

// Releases a chaser on the characters around where it lands.
class Cockroach : public ThrowWeapon {
public:
    static constexpr const char* ChaserKey = "Cockroach_Item";

    Cockroach() = default;
    Cockroach(const Cockroach& other) : ThrowWeapon(other), triggerRadius(other.triggerRadius), poolTime(other.poolTime) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Cockroach>(*this); }

    float triggerRadius = 10.0f;
    float poolTime = 3.0f;
    std::vector<engine::Weak<BotListenerAction>> bots;
    engine::Weak<engine::GameObject> chaserPrefab; // "Cockroach_Item", once loaded

    void Initialize() override;
    void OnThrow() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    engine::AssetHandle chaserHandle_;
};

// Goes off after its fuse: hurts the characters, knocks loose bodies away and can kill the rat.
class ExplodeWeapon : public ThrowWeapon {
public:
    ExplodeWeapon() = default;
    ExplodeWeapon(const ExplodeWeapon& other);
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<ExplodeWeapon>(*this); }

    float explodeTime = 5.0f;
    float explodeRadius = 2.0f;
    float explodeForce = 10.0f;
    float delayPool = 1.0f;
    TriggerExplodeType triggerType = TriggerExplodeType::OnThrow;
    bool exploding = false;
    engine::Weak<engine::GameObject> throwVFX;
    std::string explodeVFXKey;
    bool canSelfDamage = true;
    engine::Weak<engine::GameObject> explodeVFX;

    void Reset() override;
    void Initialize() override;
    void GetThrow(engine::Vector3 direction, float force, engine::ForceMode mode, engine::GameObject* by) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    bool IsCountingDownToExplode() const override { return exploding; }

    void StartFuse();
    void Explode();

protected:
    void onEnable() override;

private:
    engine::AssetHandle vfxHandle_;
    engine::RoutineHandle fuse_;
};

} // namespace game
