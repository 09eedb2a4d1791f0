#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/items/element_spawner.h"
#include "game/weapons/weapon_hand_over.h"
#include "../analytics_recorder.h"
#include "weapon_world.h"

namespace game {
namespace {

using testing::AnalyticsRecorder;
using testing::HitRecorder;
using testing::Recorder;
using testing::WeaponWorld;

class Weapons : public WeaponWorld {};

// The taser, fired along the camera at a character 5 m ahead: hit when the way is free, missed behind a wall.
TEST_F(Weapons, AShotHitsTheCharacterInLineAndMissesOneBehindAWall) {
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled ? "behind a wall" : "in line");
        const engine::Vector3 rat = ratPosition();
        HitRecorder& target = npc(rat + engine::Vector3{0, 0, 5.0f});
        engine::GameObject* block = walled ? &wall(engine.scenes().activeScene(), rat.z + 2.5f) : nullptr;
        auto& taser = weapon<RaycastWeapon>("Weapon_Electric", rat + engine::Vector3{0, 0.2f, 0.3f});
        handOver(taser);
        ASSERT_EQ(paws().CurrentWeapon.get(), &taser);
        EXPECT_EQ(taser.BulletValue, 1);

        Recorder<RecycleWeaponAfterUseSignal> recycled(*bus);
        aim(taser, rat + engine::Vector3{0, 0.6f, -1.0f}, target.transform().position());
        taser.Use();
        EXPECT_EQ(taser.BulletValue, 0);
        if (walled) {
            EXPECT_TRUE(target.hits.empty());
        } else {
            ASSERT_EQ(target.hits.size(), 1u);
            EXPECT_TRUE(target.hits[0].special);
            EXPECT_EQ(target.hits[0].reaction, SpecialReaction::Electric);
            EXPECT_EQ(target.hits[0].dealer, world.rat);
            EXPECT_EQ(target.hits[0].weapon, &taser);
        }
        // The muzzle shows for a second of real time, then that weapon leaves the paws for its pool.
        ASSERT_NE(taser.MuzzleFlash.get(), nullptr);
        EXPECT_TRUE(taser.MuzzleFlash->activeSelf());
        engine.runSeconds(taser.FireRate + 0.1);
        ASSERT_EQ(recycled.seen.size(), 1u);
        EXPECT_EQ(recycled.seen[0].Weapon.get(), &taser);
        EXPECT_FALSE(paws().IsHoldingWeapon());
        EXPECT_FALSE(taser.gameObject().activeSelf());
        target.gameObject().setActive(false);
        if (block) {
            block->setActive(false);
        }
        engine.step();
    }
}

TEST_F(Weapons, AShotWeaponWithNoShotsLeftDoesNothing) {
    AnalyticsRecorder analytics;
    auto& gun = weapon<PhysicWeapon>("Weapon_SpudGun", ratPosition() + engine::Vector3{0, 0.2f, 0.3f});
    handOver(gun);
    gun.BulletValue = 0;
    Recorder<OnContextDeactivateButtonSignal> buttons(*bus);
    gun.Use();
    EXPECT_TRUE(analytics.named("use_weapon").empty());
    EXPECT_TRUE(buttons.seen.empty());
    EXPECT_EQ(gun.BulletValue, 0);
}

// A physic weapon's bullets fly: each one that meets the character hits it once with the gun as the weapon, and
// the gun, with no muzzle effect, stays in the paws with the shots it has left.
TEST_F(Weapons, PhysicBulletsFlyToTheCharacterAndTheGunStaysInThePaws) {
    AnalyticsRecorder analytics;
    const engine::Vector3 rat = ratPosition();
    HitRecorder& target = npc(rat + engine::Vector3{0, 0, 8.0f});
    auto& gun = weapon<PhysicWeapon>("Weapon_SpudGun", rat + engine::Vector3{0, 0.2f, 0.3f});
    engine.runFrames(2); // the bullet template loads
    handOver(gun);
    ASSERT_NE(gun.bulletPrefab.get(), nullptr);
    EXPECT_EQ(gun.BulletValue, 10);
    aim(gun, gun.FirePoint->transform().position() - engine::Vector3{0, 0, 0.5f}, target.transform().position());
    gun.Use();
    engine.runSeconds(1.0);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FALSE(target.hits[0].special);
    EXPECT_EQ(target.hits[0].weapon, &gun);
    EXPECT_EQ(target.hits[0].dealer, world.rat);
    EXPECT_EQ(gun.BulletValue, 9);
    EXPECT_EQ(paws().CurrentWeapon.get(), &gun);
    const auto used = analytics.named("use_weapon");
    ASSERT_EQ(used.size(), 1u);
    ASSERT_EQ(used[0].parameters.size(), 1u);
    EXPECT_EQ(used[0].parameters[0].name, "use_weapon_id");
    EXPECT_EQ(std::get<std::int64_t>(used[0].parameters[0].value), 11);
}

class HandOver : public WeaponWorld {
protected:
    void buildMore(engine::Scene& scene) override {
        scene.createObject("WeaponDispenser").addComponent<ElementSpawner>();
    }
};

// The weapon popup's entry: a weapon by its table id goes into the paws, ready with its table's shots.
TEST_F(HandOver, AWeaponGivenByItsTableIdEndsInThePaws) {
    const auto table = testing::loadTable<WeaponBlueprint>("WeaponData");
    GiveWeaponToRat(*bus, *table, 17);
    engine.runSeconds(1.0);
    auto* bow = dynamic_cast<PhysicWeapon*>(paws().CurrentWeapon.get());
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->WeaponName, WeaponName::LongBow);
    EXPECT_EQ(bow->BulletValue, 8);
    EXPECT_TRUE(bow->inHand);
    EXPECT_EQ(paws().CurrentShotWeapon.get(), bow);
    EXPECT_THROW(GiveWeaponToRat(*bus, *table, 99), std::exception);
}

class ThrowWeapons : public WeaponWorld {
protected:
    // The contact of a thrown weapon with the character's body, as the physics reports it.
    static engine::Collision contactWith(HitRecorder& bot) {
        return {bot.gameObject().getComponent<engine::Collider>(), bot.gameObject().getComponent<engine::Rigidbody>(),
                engine::Vector3{0.0f}};
    }
    template <typename T>
    T& thrown(const std::string& key, engine::Vector3 at) {
        T& w = weapon<T>(key, at);
        w.Player = &control();
        w.isBeingThrow = true;
        return w;
    }
};

// A plain hit passes the weapon as both the hit object and the weapon, and a hit that also meets the
// pool-on-any-contact rule goes back to its pool once.
TEST_F(ThrowWeapons, AnEffectOnHitWeaponHitsTheCharacterItMeetsAndIsPooledOnce) {
    engine::LogCapture log;
    HitRecorder& bot = npc(ratPosition() + engine::Vector3{0, 0, 3.0f});
    HitRecorder& near = npc(ratPosition() + engine::Vector3{3.0f, 0, 3.0f});
    engine.step();
    auto& ball = thrown<EffectOnHitWeapon>("Weapon_DiscoBall", ratPosition() + engine::Vector3{0, 1.5f, 3.0f});
    ball.canDoSpecialReaction = false;
    ball.poolOnNonNpcCollision = true;
    ball.IsThrew = true;
    ball.onCollisionEnter(contactWith(bot));
    ASSERT_EQ(bot.hits.size(), 1u);
    EXPECT_EQ(bot.hits[0].item, &ball);
    EXPECT_EQ(bot.hits[0].weapon, &ball);
    EXPECT_EQ(bot.hits[0].dealer, world.rat);
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_EQ(near.alerts + bot.alerts, 2) << "the characters within 10 m are alerted";
    EXPECT_FALSE(log.contains("recycle")) << "pooled once";
}

TEST_F(ThrowWeapons, AThrowWeaponNotThrownThroughAUseHitsOnlyBeforeTheThrowAtTheChefLesson) {
    for (const bool lessonDone : {false, true}) {
        SCOPED_TRACE(lessonDone ? "after the lesson" : "before the lesson");
        tutorialData->TutorialThrowAtChef = lessonDone;
        HitRecorder& bot = npc(ratPosition() + engine::Vector3{0, 0, 3.0f});
        // A new object each time: one reused from the pool keeps what its first start set.
        auto& shit = thrown<EffectOnHitWeapon>(lessonDone ? "Weapon_WebTrap" : "Weapon_Shit",
                                               ratPosition() + engine::Vector3{0, 1.5f, 3.0f});
        engine.step(); // it starts, reading the lesson's flag
        shit.isBeingThrow = true;
        shit.onCollisionEnter(contactWith(bot));
        EXPECT_EQ(bot.hits.size(), lessonDone ? 0u : 1u);
        if (!lessonDone) {
            EXPECT_EQ(bot.hits[0].reaction, SpecialReaction::Slip);
        }
        bot.gameObject().setActive(false);
    }
}

// A cockroach landing with no character around releases nothing and stays; with one, it sets its chaser on it.
TEST_F(ThrowWeapons, ACockroachSetsItsChaserOnTheCharacterNearWhereItLands) {
    engine::GameObject& floor = *engine.scenes().activeScene().find("Floor");
    auto& lonely = thrown<Cockroach>("Weapon_Cockroach", ratPosition() + engine::Vector3{0, 0.2f, 3.0f});
    engine.runFrames(3); // the chaser's template loads
    lonely.isBeingThrow = true;
    lonely.onCollisionEnter({floor.getComponent<engine::Collider>(), nullptr, engine::Vector3{0.0f}});
    EXPECT_TRUE(lonely.gameObject().activeSelf());
    EXPECT_TRUE(lonely.bots.empty());

    HitRecorder& bot = npc(lonely.transform().position() + engine::Vector3{4.0f, -0.2f, 0});
    engine.step();
    lonely.isBeingThrow = true;
    lonely.onCollisionEnter({floor.getComponent<engine::Collider>(), nullptr, engine::Vector3{0.0f}});
    ASSERT_EQ(bot.hits.size(), 1u);
    EXPECT_EQ(bot.hits[0].reaction, SpecialReaction::Cockroach);
    EXPECT_FALSE(lonely.gameObject().activeSelf()) << "back in its pool";
}

class Explosions : public WeaponWorld {
protected:
    engine::Rigidbody& prop(engine::Vector3 at) {
        engine::GameObject& o = engine.scenes().activeScene().createObject("Prop");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(engine::Vector3{0.3f});
        return o.addComponent<engine::Rigidbody>();
    }
};

// Dynamite lit 1 m from the rat: after its fuse it kills the rat, hurts the character, pushes the near prop only.
TEST_F(Explosions, DynamiteKillsTheRatInItsRadiusHurtsTheCharacterAndPushesProps) {
    for (const bool selfDamage : {true, false}) {
        SCOPED_TRACE(selfDamage ? "self damage" : "no self damage");
        const engine::Vector3 rat = ratPosition();
        auto& dynamite = weapon<ExplodeWeapon>("Weapon_Dynamite", rat + engine::Vector3{1.0f, 0.1f, 0});
        dynamite.canSelfDamage = selfDamage;
        engine::Rigidbody& near = prop(rat + engine::Vector3{1.0f, 0.15f, 1.2f});
        engine::Rigidbody& far = prop(rat + engine::Vector3{1.0f, 0.15f, 6.0f});
        HitRecorder& character = npc(rat + engine::Vector3{2.5f, 0, 0});
        engine.runSeconds(0.5);
        const engine::Vector3 nearAt = near.transform().position();
        const engine::Vector3 farAt = far.transform().position();
        Recorder<HitPlayer> killed(*bus);
        dynamite.StartFuse();
        EXPECT_TRUE(dynamite.exploding);
        EXPECT_FALSE(dynamite.canGrab);
        EXPECT_TRUE(dynamite.throwVFX->activeSelf());
        dynamite.StartFuse(); // a second light while burning does nothing
        engine.runSeconds(dynamite.explodeTime - 0.1);
        EXPECT_TRUE(killed.seen.empty());
        EXPECT_TRUE(character.hits.empty());
        engine.runSeconds(0.2);
        if (selfDamage) {
            ASSERT_FALSE(killed.seen.empty());
            EXPECT_FLOAT_EQ(killed.seen[0].force, dynamite.explodeForce * 10.0f);
            EXPECT_EQ(killed.seen[0].hitter.get(), &dynamite.transform());
        } else {
            EXPECT_TRUE(killed.seen.empty());
        }
        ASSERT_EQ(character.hits.size(), 1u);
        EXPECT_EQ(character.hits[0].reaction, SpecialReaction::GotExploded);
        EXPECT_GT(glm::length(near.velocity()), 1.0f);
        EXPECT_GT(near.transform().position().z - nearAt.z, 0.05f) << "pushed away from the blast";
        EXPECT_LT(glm::length(far.transform().position() - farAt), 0.01f);
        engine.runSeconds(dynamite.delayPool + 0.1);
        EXPECT_FALSE(dynamite.gameObject().activeSelf()) << "back in its pool";
        EXPECT_FALSE(dynamite.exploding);
        for (engine::Component* c : {static_cast<engine::Component*>(&near), static_cast<engine::Component*>(&far),
                                     static_cast<engine::Component*>(&character)}) {
            c->gameObject().setActive(false);
        }
        engine.runSeconds(5.0); // the rat gets up again
        world.rat->transform().setPosition(rat);
    }
}

} // namespace
} // namespace game
