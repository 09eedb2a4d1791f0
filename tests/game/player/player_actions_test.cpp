/*
 * Drives the player with bus signals and scripted mouse taps and checks both the state that
 * results and what goes out to the rest of the game. Signals act at once, so many checks follow a
 * Fire directly, while throws, attacks and effects need engine time to run out. Recorders are
 * created before the signals whose replies they collect.
 */
#include "engine/log/log.h"
#include "game/player/player_handler_attack.h"
#include "game/player/player_visual_effect_controller.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"
#include "player_fixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

using testing::PlayerOnFloor;
using testing::Recorder;

// Counts its calls instead of shooting, so a test can tell one use per attack from one per frame.
class CountingWeapon : public WeaponBase {
public:
    void Use() override { ++uses; }
    int uses = 0;
};

class Actions : public PlayerOnFloor {
protected:
    VehicleBase& vehicle(VehicleType type) {
        auto& o = engine.createObject("vehicle");
        auto& v = o.addComponent<VehicleBase>();
        v.Type = type;
        return v;
    }
};

TEST_F(Actions, EnteringAVehicleRidesOrGlidesAndLeavingGivesControlBack) {
    struct Case {
        VehicleType type;
        const char* state;
    };
    // The recorders are new on each pass, so a count of one belongs to this vehicle alone, while
    // the player carries over whatever the first ride left behind.
    for (const Case c : {Case{VehicleType::Car, "RidingState"}, Case{VehicleType::Glider, "GlideState"}}) {
        Recorder<OnPlayerEnterVehicle> entered(*bus);
        Recorder<OnPlayerExitVehicle> left(*bus);
        VehicleBase& v = vehicle(c.type);
        // The enter signal names no vehicle; the player takes the one the seat holds.
        control().OnVehicle->CurrentVehicle = &v;
        bus->Fire(ContextActionType::EnterVehicle);
        EXPECT_EQ(state(), c.state);
        ASSERT_EQ(entered.seen.size(), 1u);
        EXPECT_EQ(entered.seen[0].Vehicle.get(), &v);
        EXPECT_EQ(entered.seen[0].Type, c.type);
        EXPECT_FALSE(movement().canControl);
        EXPECT_TRUE(control().playerCollider->isTrigger());
        bus->Fire(ContextActionType::ExitVehicle);
        EXPECT_EQ(state(), "IdleState");
        EXPECT_EQ(left.seen.size(), 1u);
        EXPECT_TRUE(movement().canControl);
        EXPECT_FALSE(control().playerCollider->isTrigger());
        EXPECT_FALSE(control().IsDriving);
        EXPECT_FALSE(control().IsGliding);
    }
}

TEST_F(Actions, EnteringWithNoVehicleAtTheSeatIsIgnored) {
    Recorder<OnPlayerEnterVehicle> entered(*bus);
    bus->Fire(ContextActionType::EnterVehicle);
    EXPECT_TRUE(entered.seen.empty());
    EXPECT_EQ(state(), "IdleState");
    EXPECT_TRUE(movement().canControl);
}

TEST_F(Actions, DyingWhileDrivingEndsInIdleWithControlOff) {
    control().OnVehicle->CurrentVehicle = &vehicle(VehicleType::Car);
    bus->Fire(ContextActionType::EnterVehicle);
    bus->Fire(OnPlayerDie{});
    // Leaving a vehicle normally gives control back, and death must still end with it off, so the
    // idle state alone does not mean the player can move.
    EXPECT_EQ(state(), "IdleState");
    EXPECT_FALSE(control().IsDriving);
    EXPECT_FALSE(movement().canControl);
    EXPECT_FALSE(control().playerCollider->enabled());
    EXPECT_TRUE(control().IsDead);
}

TEST_F(Actions, AThrowLastsUntilTheThrowAnimationHasPlayed) {
    bus->Fire(ContextActionType::Throw);
    EXPECT_EQ(state(), "ThrowState");
    engine.runSeconds(0.5);
    EXPECT_EQ(state(), "ThrowState");
    engine.runSeconds(0.6);
    EXPECT_EQ(state(), "IdleState");
}

TEST_F(Actions, AnAttackUsesTheHeldWeaponOnceAndLastsItsTimer) {
    auto& gun = engine.createObject("gun");
    auto& item = gun.addComponent<GrabbableItem>();
    item.RigType = RiggingType::Weapon;
    auto& weapon = gun.addComponent<CountingWeapon>();
    script.tap(at(0.0), "<Mouse>/rightButton");
    engine.runSeconds(0.1);
    EXPECT_EQ(state(), "IdleState") << "no weapon, no attack";
    control().ItemHandler->EquipItem(item);
    script.tap(at(0.0), "<Mouse>/rightButton");
    engine.step();
    EXPECT_EQ(state(), "AttackState");
    EXPECT_EQ(weapon.uses, 1);
    script.tap(at(0.1), "<Mouse>/rightButton"); // during the attack: nothing
    // The attack ends between about 0.3 and 0.6 s after it began. Had the tap at 0.1 s been queued
    // instead of dropped, a second use would follow the first.
    engine.runSeconds(0.3);
    EXPECT_EQ(state(), "AttackState");
    engine.runSeconds(0.3);
    EXPECT_EQ(state(), "IdleState");
    EXPECT_EQ(weapon.uses, 1);
    EXPECT_TRUE(control().AttackHandler->canAttack);
}

TEST_F(Actions, ControlChangesDuringAThrowLeaveTheThrowRunning) {
    // Nothing is held here, so the flag is set by hand. Control changes may alter canControl
    // during a throw but must not reset the state, which would cut the throw short.
    control().ItemHandler->IsThrowingItem = true;
    bus->Fire(ContextActionType::Throw);
    control().DisableControl();
    EXPECT_EQ(state(), "ThrowState");
    EXPECT_FALSE(movement().canControl);
    control().EnableControl();
    EXPECT_EQ(state(), "ThrowState");
    EXPECT_TRUE(movement().canControl);
}

TEST_F(Actions, ANamedEffectShowsAfterItsDelayAndHidesAfterItsTime) {
    PlayerVisualEffectController& effects = *control().EffectController.get();
    // Relies on GetHit being the first entry of the list, since it is that entry's object that is
    // watched.
    engine::GameObject& hit = *effects.VisualEffectList.front().EffectSource.get();
    std::vector<std::string> calls;
    effects.PlayEffect(
        "GetHit", [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); });
    engine.step();
    EXPECT_TRUE(hit.activeSelf());
    // The effect stays for about one second: still shown after 0.9 s, gone by 1.1 s.
    engine.runSeconds(0.9);
    EXPECT_TRUE(hit.activeSelf());
    engine.runSeconds(0.2);
    EXPECT_FALSE(hit.activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));

    // Captures from here on, so the warning comes from the unknown name, which must be turned away
    // without replacing the current effect's name.
    engine::LogCapture log;
    effects.PlayEffect("NoSuchEffect");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Player effect NoSuchEffect is not in the effect list"));
    EXPECT_EQ(effects.CurrentEffectName, "GetHit");
}

TEST_F(Actions, TheRevivalReportsToTheJetpackTheButtonsAndTheRagdoll) {
    Recorder<ActiveRagdoll> ragdoll(*bus);
    Recorder<HandleButtonJetpackSignal> jetpackButton(*bus);
    Recorder<OnContextDeactivateButtonSignal> hidden(*bus);
    Recorder<ShowRateSignal> rate(*bus);
    // Two full rounds, so that what happens on every death or revival can be told from what
    // happens once.
    bus->Fire(OnPlayerDie{});
    bus->Fire(OnPlayerRevive{});
    bus->Fire(OnPlayerDie{});
    bus->Fire(OnPlayerRevive{});
    ASSERT_EQ(ragdoll.seen.size(), 2u);
    EXPECT_FALSE(ragdoll.seen[0].active);
    EXPECT_EQ(jetpackButton.seen.size(), 2u);
    // The vehicle seat leaves its vehicle first (the drive and exit buttons go), the jetpack hides the fly
    // button, then the enter-vehicle button goes; on each death.
    const ButtonType perDeath[] = {ButtonType::Drive, ButtonType::ExitVehicle, ButtonType::Fly,
                                   ButtonType::EnterVehicle};
    ASSERT_EQ(hidden.seen.size(), 8u);
    // Two deaths of four signals each: index 5 gives 5 % 4 = 1, the ExitVehicle of the second
    // death.
    for (std::size_t i = 0; i < hidden.seen.size(); ++i) {
        EXPECT_EQ(hidden.seen[i].type, perDeath[i % 4]) << i;
    }
    EXPECT_EQ(rate.seen.size(), 1u) << "only the first revival asks for a rating";
    EXPECT_TRUE(userData->IsFirstTimeDead);
}

} // namespace
} // namespace game
