#pragma once

#include "engine/camera/camera.h"
#include "engine/camera/orbit_rig.h"
#include "engine/physics/rigidbody.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/bot_interfaces.h"
#include "game/tables/weapon_blueprint.h"
#include "game/weapons/throw_weapons.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/weapons/weapon_templates.h"
#include "../items/hand_world.h"

#include <string>
#include <vector>

namespace game::testing {

// A character as the weapons meet it: a kinematic body on the "NPC" layer that keeps every hit it takes.
class HitRecorder : public BotListenerAction, public IAlert {
public:
    struct Hit {
        engine::GameObject* dealer = nullptr;
        GrabbableItem* item = nullptr;
        WeaponBase* weapon = nullptr;
        bool special = false;
        SpecialReaction reaction = SpecialReaction::None;
        bool triggerChase = false;
    };
    void GetHit(engine::GameObject* dealer, GrabbableItem* item, WeaponBase* weapon) override {
        hits.push_back({dealer, item, weapon, false, SpecialReaction::None, false});
    }
    void GetHitBySpecial(engine::GameObject* dealer, bool chase, SpecialReaction reaction, WeaponBase* weapon) override {
        hits.push_back({dealer, nullptr, weapon, true, reaction, chase});
    }
    void Alert(engine::Transform&) override { ++alerts; }
    std::vector<Hit> hits;
    int alerts = 0;
};

// The hand's world with the weapon table and the weapon templates.
class WeaponWorld : public HandWorld {
protected:
    void registerServices(framework::di::ContainerBuilder& b) override {
        b.RegisterInstance(loadTable<WeaponBlueprint>("WeaponData")).AsSelf();
    }
    void build(engine::Scene& scene) override {
        AddWeaponTemplates(store);
        buildMore(scene);
    }
    virtual void buildMore(engine::Scene&) {}

    HitRecorder& npc(engine::Vector3 at) {
        engine::GameObject& o = engine.scenes().activeScene().createObject("Character");
        o.setLayer(engine::requireLayer("NPC"));
        o.transform().setPosition(at + engine::Vector3{0, 0.6f, 0});
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        o.addComponent<engine::BoxCollider>().setSize({0.6f, 1.2f, 0.6f});
        return o.addComponent<HitRecorder>();
    }

    template <typename T>
    T& weapon(const std::string& key, engine::Vector3 at) {
        return *spawn(key, at).gameObject().getComponent<T>();
    }

    // Hands the weapon to the rat as the weapon popup does, and waits for it to be in the paws.
    void handOver(WeaponBase& w) {
        bus->Fire(OnEquipWeaponSignal{&w});
        engine.runSeconds(UnitInteracter::HandOverDelay + 0.1);
    }

    // Points the player's camera from `from` at `to` and aims the held weapon as the hub does each frame.
    void aim(WeaponShotBase& w, engine::Vector3 from, engine::Vector3 to) {
        engine::Transform& lens = control().MainCamera->transform();
        lens.setPosition(from);
        lens.setRotation(engine::lookRotation(glm::normalize(to - from)));
        w.UpdateRaycast();
    }
};

} // namespace game::testing
