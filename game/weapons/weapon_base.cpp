/*
 * Gives a grabbable item what the weapons share: its types, its table id and the signals that
 * follow a use. InjectFrom fills in the services, then the first start runs Initialize, which
 * settles the id and the rig data before they are read. Use reports the use and switches the
 * on-screen buttons back from weapon to normal. The lookups at the end serve the derived weapons
 * when they deal a hit or search for their own parts.
 */
#include "game/weapons/weapon_base.h"

#include "framework/assets/game_assets.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/player/player_control.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/state/game_state_machine.h"
#include "game/tables/weapon_blueprint.h"

namespace game {

WeaponBase::WeaponBase() {
    itemType = ::game::ItemType::Weapon;
    unitType = ::game::UnitType::ThrowableItem;
    RigType = RiggingType::Weapon;
}

void WeaponBase::InjectFrom(framework::di::Scope& scope) {
    GrabbableItem::InjectFrom(scope);
    scope.TryResolve(weaponBlueprint);
    scope.TryResolve(achievement);
    scope.TryResolve(gameAssets);
    scope.TryResolve(stateMachine);
}

void WeaponBase::Reset() {
    GrabbableItem::Reset();
    unitType = ::game::UnitType::ThrowableItem;
    itemType = ::game::ItemType::Weapon;
}

void WeaponBase::start() {
    GrabbableItem::start();
    // The flag is set before the call, so a later start does not run Initialize again, even if the
    // first run threw.
    if (!initialized_) {
        initialized_ = true;
        Initialize();
    }
}

// A weapon whose name has no row fails here with the table's own error.
void WeaponBase::Initialize() {
    // Without the table the enum's number is itself the id: a WeaponName of value 3 gives
    // weaponId_ 3.
    if (weaponBlueprint) {
        weaponId_ = weaponBlueprint->GetDataById(static_cast<int>(WeaponName)).WeaponID;
    } else {
        weaponId_ = static_cast<std::int32_t>(WeaponName);
    }
    // The item's data, when there is some, replaces the rig type set in the constructor.
    if (Data) {
        RigType = Data->RiggingType;
        HolderType = Data->HolderType;
    }
}

void WeaponBase::Use() {
    // Logged before the bus is checked, so a use counts also in a world without signals.
    GameAnalytics::LogEventWithParameterAsync("use_weapon",
                                              {{"use_weapon_id", static_cast<std::int64_t>(WeaponName)}});
    if (!signalBus) {
        return;
    }
    TutorialData* tutorial = localDataHandleService ? localDataHandleService->tutorialData.get() : nullptr;
    if (tutorial && !tutorial->FirstTutorialShot) {
        // Set before the signal goes out, so the branch is already closed for the next use.
        tutorial->FirstTutorialShot = true;
        signalBus->Fire(OnContextActiveButtonSignal(ButtonType::GroupButtonWeapon));
    }
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::Throw));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::Drop));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::AttackFire));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::GroupButtonWeapon));
    signalBus->Fire(OnContextActiveButtonSignal(ButtonType::GroupButtonNormal));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::Feed));
}

engine::GameObject* WeaponBase::RatObject() const {
    PlayerControl* rat = Player.get();
    return rat ? &rat->gameObject() : nullptr;
}

BotListenerAction* WeaponBase::ListenerOn(engine::GameObject& object) {
    return object.getComponentInParent<BotListenerAction>();
}

bool WeaponBase::IsChef(const BotListenerAction& bot) {
    return bot.gameObject().getComponentInParent<ChiefBehaviourController>() != nullptr;
}

// Searches depth first and returns the first match: a child comes before its own descendants, and
// those before the next sibling. The root's own name is not compared.
engine::GameObject* WeaponBase::FindPart(engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.child(i);
        if (child.name() == name) {
            return &child;
        }
        if (engine::GameObject* found = FindPart(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void WeaponBase::AddAchievement(AchievementType type) const {
    if (achievement) {
        achievement->IncreaseAchievementProgressByType(type, 1);
    }
}

} // namespace game
