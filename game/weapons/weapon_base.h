#pragma once

#include "engine/scene/weak.h"
#include "game/items/grabbable_item.h"
#include "game/tables/game_enums.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>

namespace framework {
class IGameAssets;
}

namespace game {

class AchievementHandleService;
class BotListenerAction;
class GameStateMachine;
class PlayerControl;
class WeaponBlueprint;

enum class WeaponShotType : std::int32_t { Raycast = 0, Physic = 1 };
BOOST_DESCRIBE_ENUM(WeaponShotType, Raycast, Physic)

// What the rat's hand knows of any weapon.
class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual std::int32_t WeaponID() const = 0;
    virtual void Use() = 0;
    virtual void Initialize() = 0;
    virtual void Reset() = 0;
};

// A grabbable item the rat uses on the characters: shot weapons fire from the paws, throw weapons are thrown.
// Its table row is found once, when the object first starts; copies reused from the pool keep what they had.
// The services beyond the item's own are optional, so a weapon also works in a world that lacks one of them.
class WeaponBase : public GrabbableItem, public IWeapon {
public:
    WeaponBase();
    WeaponBase(const WeaponBase& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WeaponBase>(*this); }

    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<WeaponBlueprint> weaponBlueprint;
    std::shared_ptr<AchievementHandleService> achievement;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::shared_ptr<GameStateMachine> stateMachine;

    ::game::WeaponShotType ShotType = ::game::WeaponShotType::Raycast;
    ::game::WeaponName WeaponName{};
    SpecialReaction specialReaction = SpecialReaction::None;
    bool canDoSpecialReaction = false;
    bool canTriggerChase = true;
    // The rat turns with the camera while it holds this weapon.
    bool NeedRotateFollow = false;
    engine::Weak<PlayerControl> Player;

    std::int32_t WeaponID() const override { return weaponId_; }
    void Use() override;
    void Initialize() override;
    void Reset() override;
    // An explode weapon whose fuse burns cannot be handed over again.
    virtual bool IsCountingDownToExplode() const { return false; }

    // The rat's scene object: the damage dealer of every hit.
    engine::GameObject* RatObject() const;
    // The character hit entry on the object or the object its body belongs to.
    static BotListenerAction* ListenerOn(engine::GameObject& object);
    // The chef among the characters.
    static bool IsChef(const BotListenerAction& bot);
    // A part of the weapon by its object's name, searched below the weapon: a copy of a template finds its own.
    static engine::GameObject* FindPart(engine::GameObject& root, std::string_view name);

protected:
    void start() override;
    void AddAchievement(AchievementType type) const;

private:
    std::int32_t weaponId_ = 0;
    bool initialized_ = false;
};

} // namespace game
