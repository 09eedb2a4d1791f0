#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/physics/physics_system.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "game/weapons/weapon_base.h"

#include <optional>
#include <string>

namespace engine {
class LineRenderer;
}
namespace framework {
class AudioSourceController;
}

namespace game {

struct WeaponBulletSignal;

// A weapon fired from the paws: it aims along the camera each frame it is held, and each shot spends one of its
// shots. The effect of a shot ends after FireRate seconds of real time, and then the weapon asks to be recycled.
class WeaponShotBase : public WeaponBase {
public:
    WeaponShotBase() = default;
    WeaponShotBase(const WeaponShotBase& other);
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WeaponShotBase>(*this); }

    std::string SfxName;
    std::int32_t BulletValue = 0;
    engine::Weak<engine::GameObject> FirePoint;
    engine::Weak<engine::GameObject> MuzzleFlash;
    std::int32_t ShotTime = 1;
    float TimeBetweenShots = 0.25f;
    float FireRate = 1.0f;
    float RecoilMovement = 1.0f;
    float Distance = 1000.0f;
    float DistanceToPlayer = 1.0f;
    std::optional<engine::ColliderHit> rayHit;
    engine::Vector3 PointRaycast{0.0f};
    engine::LayerMask hitLayerMask = engine::kAllLayers;
    engine::Vector3 ShotDirection{0.0f};
    bool inHand = false;

    void Reset() override;
    void Initialize() override;
    void Use() override;
    void GetGrab() override;
    void GetDrop() override;

    virtual void OnShot();
    virtual void PlayMuzzleEffect();
    virtual void OnUpdateBullet(const WeaponBulletSignal& signal);
    virtual void UpdateBulletValue(std::int32_t value);

    // Aims along the camera; only while this is the weapon in the rat's paws.
    void UpdateRaycast();

protected:
    void onDestroy() override;
    // Spends a shot when one is left: the use every shooting kind shares.
    void UseShot();
    bool IsCurrentWeapon() const;
    engine::Vector3 FirePosition() const;
    // Hides the muzzle and asks for this weapon to be recycled, after FireRate seconds of real time.
    void EndEffectAfterFireRate(std::function<void()> extra = {});

    std::int32_t timeUseItem_ = 0;
    engine::Tween effectEnd_;

private:
    bool bulletSubscribed_ = false;
};

// Hits what the aim ray hit.
class RaycastWeapon : public WeaponShotBase {
public:
    RaycastWeapon() = default;
    RaycastWeapon(const RaycastWeapon& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<RaycastWeapon>(*this); }

    void Use() override { UseShot(); }
    void OnShot() override;
    virtual void DealDamage(engine::Collider& collider);
};

// A ray weapon that draws its beam from the muzzle to the aim point for the time of the effect.
class LaserWeapon : public RaycastWeapon {
public:
    LaserWeapon() = default;
    LaserWeapon(const LaserWeapon& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<LaserWeapon>(*this); }

    engine::Weak<engine::LineRenderer> LaserLine;
    engine::Weak<engine::LineRenderer> LaserChildLine;
    engine::Weak<engine::GameObject> LaserImpact;

    void Reset() override;
    void PlayMuzzleEffect() override;

private:
    engine::Tween laserEnd_;
};

// Shrinks the character it hits for a while instead of hurting it.
class WizardStaff : public LaserWeapon {
public:
    WizardStaff() = default;
    WizardStaff(const WizardStaff& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WizardStaff>(*this); }

    float minimizeTime = 5.0f;
    void DealDamage(engine::Collider& collider) override;
};

// A ray weapon whose effect also hurts every character standing in it, each physics step, while it shows.
class SprayWeapon : public RaycastWeapon {
public:
    SprayWeapon() = default;
    SprayWeapon(const SprayWeapon& other) : RaycastWeapon(other) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<SprayWeapon>(*this); }

    bool IsSpray = false;
    engine::Weak<framework::AudioSourceController> SfxSpraySound;

    void OnShot() override;
    void DealDamage(BotListenerAction& bot);
    using RaycastWeapon::DealDamage;

private:
    engine::Tween sprayEnd_;
};

// The trigger of a spray's effect.
class SprayDamageArea : public engine::CloneableComponent<SprayDamageArea>, public engine::ITriggerListener {
public:
    engine::Weak<SprayWeapon> Spray;
    void onTriggerStay(engine::Collider& other) override;

protected:
    void awake() override;
};

// Fires bullets that fly: ShotTime of them, TimeBetweenShots apart.
class PhysicWeapon : public WeaponShotBase {
public:
    PhysicWeapon() { ShotType = WeaponShotType::Physic; }
    PhysicWeapon(const PhysicWeapon& other);
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<PhysicWeapon>(*this); }

    std::string BulletName;
    engine::Weak<engine::GameObject> bulletPrefab; // the loaded bullet template
    float BulletSpeed = 20.0f;

    void Reset() override;
    void Initialize() override;
    void Use() override { UseShot(); }
    void OnShot() override;

private:
    engine::AssetHandle bulletHandle_;
    engine::RoutineHandle shots_;
};

} // namespace game
