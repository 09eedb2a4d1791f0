/*
 * Registers the weapons' object templates with the asset store, driven by one table of specs. For
 * each row a build function is stored; when it runs, it gives the root object its body, then the
 * parts and the component its kind calls for, and last the fields that all weapons share. Rows of
 * kind Physic also get a bullet template, tied to the weapon by a key that both sides build from
 * the same name. The bullet hole, the chaser and the explosion effect do not depend on the table.
 */
#include "game/weapons/weapon_templates.h"

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/weapons/bullets.h"
#include "game/weapons/throw_weapons.h"
#include "game/weapons/weapon_shot_base.h"

#include <boost/describe/enum_to_string.hpp>
#include <string>

namespace game {
namespace {

// Selects the case in buildWeapon. Laser and Wizard share one case and differ only in the
// component added; Physic also makes AddWeaponTemplates register a bullet.
enum class Kind { Ray, Laser, Wizard, Spray, Physic, EffectOnHit, Roach, Explode };

// One weapon of the table as it is built: its class, its look and its tuning.
struct WeaponSpec {
    // Source of the asset keys, through the enumerator's own spelling: Electric becomes
    // "Weapon_Electric". Renaming an enumerator therefore renames its template.
    WeaponName name;
    Kind kind;
    SpecialReaction reaction;
    // Copied to canDoSpecialReaction. In the table it is true exactly where the reaction is not
    // None, so change the two together.
    bool special;
    bool muzzle; // single-use shot weapons show a muzzle effect and go back to the pool after it
    const char* mesh;
    // Used as the scale of the look, as the size of the box collider and, through z or y, to place
    // the muzzle or the fuse.
    engine::Vector3 size;
    engine::Color color;
};

// A new weapon of an existing kind needs only a row here. The tuning that differs within a kind,
// such as Dynamite's, sits in buildWeapon.
const WeaponSpec kWeapons[] = {
    {WeaponName::Electric, Kind::Ray, SpecialReaction::Electric, true, true, "Cube", {0.08f, 0.1f, 0.22f}, {1, 0.85f, 0.1f, 1}},
    {WeaponName::DiscoBall, Kind::EffectOnHit, SpecialReaction::Dance, true, false, "Sphere", engine::Vector3{0.16f}, {0.8f, 0.8f, 0.95f, 1}},
    {WeaponName::Dynamite, Kind::Explode, SpecialReaction::GotExploded, true, false, "Cylinder", {0.06f, 0.18f, 0.06f}, {0.85f, 0.15f, 0.1f, 1}},
    {WeaponName::Shit, Kind::EffectOnHit, SpecialReaction::Slip, true, false, "Sphere", engine::Vector3{0.12f}, {0.4f, 0.25f, 0.1f, 1}},
    {WeaponName::Cockroach, Kind::Roach, SpecialReaction::Cockroach, true, false, "Cube", {0.08f, 0.05f, 0.14f}, {0.35f, 0.2f, 0.1f, 1}},
    {WeaponName::Tornado, Kind::EffectOnHit, SpecialReaction::Tornado, true, false, "Cylinder", {0.12f, 0.2f, 0.12f}, {0.7f, 0.8f, 0.85f, 1}},
    {WeaponName::Gas, Kind::Spray, SpecialReaction::Fart, true, true, "Cylinder", {0.08f, 0.2f, 0.08f}, {0.4f, 0.75f, 0.3f, 1}},
    {WeaponName::DuckBazooka, Kind::Physic, SpecialReaction::None, false, false, "Cylinder", {0.1f, 0.3f, 0.1f}, {1, 0.9f, 0.2f, 1}},
    {WeaponName::PeelBoom, Kind::Explode, SpecialReaction::Slip, true, false, "Sphere", engine::Vector3{0.12f}, {1, 0.95f, 0.3f, 1}},
    {WeaponName::GasBlast, Kind::Explode, SpecialReaction::Gasblast, true, false, "Sphere", engine::Vector3{0.14f}, {0.5f, 0.8f, 0.3f, 1}},
    {WeaponName::SpudGun, Kind::Physic, SpecialReaction::None, false, false, "Cube", {0.08f, 0.12f, 0.3f}, {0.6f, 0.45f, 0.3f, 1}},
    {WeaponName::EggsGun, Kind::Physic, SpecialReaction::None, false, false, "Cube", {0.08f, 0.12f, 0.3f}, {0.95f, 0.95f, 0.9f, 1}},
    {WeaponName::FireBall, Kind::Spray, SpecialReaction::Burnt, true, true, "Cylinder", {0.08f, 0.22f, 0.08f}, {1, 0.4f, 0.1f, 1}},
    {WeaponName::WizardStaff, Kind::Wizard, SpecialReaction::None, false, false, "Cylinder", {0.04f, 0.4f, 0.04f}, {0.5f, 0.3f, 0.8f, 1}},
    {WeaponName::WebTrap, Kind::EffectOnHit, SpecialReaction::Webbed, true, false, "Sphere", engine::Vector3{0.12f}, {0.9f, 0.9f, 0.9f, 1}},
    {WeaponName::TimeSlow, Kind::Laser, SpecialReaction::None, false, true, "Cube", {0.1f, 0.1f, 0.2f}, {0.3f, 0.6f, 1, 1}},
    {WeaponName::LongBow, Kind::Physic, SpecialReaction::None, false, false, "Cube", {0.04f, 0.4f, 0.08f}, {0.55f, 0.35f, 0.2f, 1}},
    {WeaponName::Storm, Kind::EffectOnHit, SpecialReaction::Storm, true, false, "Sphere", engine::Vector3{0.14f}, {0.35f, 0.4f, 0.6f, 1}},
};

// Makes a new material on each call, so recolouring one part does not touch another.
engine::MaterialRef tint(const std::string& name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = color;
    return m;
}

// Puts the mesh on a child so that the scale stays off the parent, whose collider and other
// children keep their own measures. The child is returned so that the caller can move or hide it.
engine::GameObject& look(engine::GameObject& parent, const std::string& name, const char* mesh, engine::Vector3 size,
                         engine::Color color) {
    engine::GameObject& shape = parent.engine().createObject(name, &parent);
    shape.transform().setLocalScale(size);
    auto& renderer = shape.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.setMaterials({tint(name, color)});
    return shape;
}

// The weapon's body: an item on the "Item" layer with a box collider, continuous so that a fast throw does not
// pass through a character.
void weaponBody(engine::GameObject& root, const WeaponSpec& spec) {
    root.setLayer(engine::requireLayer("Item"));
    root.setTag(std::string(GrabbableItem::ItemTag));
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setMass(0.5f);
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    // The root is not scaled, so the size is given to the collider directly. Sphere and cylinder
    // weapons collide as boxes too.
    root.addComponent<engine::BoxCollider>().setSize(spec.size);
    look(root, "Look", spec.mesh, spec.size, spec.color);
    // The glow has one size for all weapons and starts hidden.
    engine::GameObject& glow = look(root, "ItemVFX", "Sphere", engine::Vector3{0.35f}, {1, 0.95f, 0.5f, 0.25f});
    glow.setActive(false);
}

// The muzzle at the front of the weapon, with its flash for the single-use shot weapons. The parts are made before
// the weapon's component, which finds them by name (so every copy finds its own).
engine::GameObject& firePoint(engine::GameObject& root, const WeaponSpec& spec) {
    engine::GameObject& fire = root.engine().createObject("FirePoint", &root);
    // Half the depth reaches the front face and 0.02 clears it: for Electric, 0.22 * 0.5 + 0.02 =
    // 0.13.
    fire.transform().setLocalPosition({0, 0, spec.size.z * 0.5f + 0.02f});
    // Spray rows set the muzzle flag too, but buildWeapon makes their cloud under the same name,
    // "MuzzleFlash". Leaving them out here keeps that name single under the fire point.
    if (spec.muzzle && spec.kind != Kind::Spray) {
        look(fire, "MuzzleFlash", "Sphere", engine::Vector3{0.1f}, {1, 0.9f, 0.5f, 0.8f}).setActive(false);
    }
    return fire;
}

// Adds the component and the settings common to the weapons that shoot. Call it after the parts
// exist, since the component looks them up by name.
template <typename T>
T& shotWeapon(engine::GameObject& root) {
    auto& w = root.addComponent<T>();
    w.hitLayerMask = engine::layerMask({"Default", "NPC", "Ground", "Item"});
    w.NeedRotateFollow = true;
    return w;
}

// Adds what the kind needs and returns the component as its base, so that the caller can fill the
// shared fields without knowing the class.
WeaponBase& buildWeapon(engine::GameObject& root, const WeaponSpec& spec, const std::string& name) {
    switch (spec.kind) {
    case Kind::Ray: {
        firePoint(root, spec);
        auto& w = shotWeapon<RaycastWeapon>(root);
        w.SfxName = "SFX_ElectricGunMuzzle";
        return w;
    }
    case Kind::Laser:
    case Kind::Wizard: {
        firePoint(root, spec);
        engine::GameObject& line = root.engine().createObject("LaserLine", &root);
        line.addComponent<engine::LineRenderer>();
        root.engine().createObject("LaserChildLine", &line).addComponent<engine::LineRenderer>();
        // The child line hangs under this one, so it needs no call of its own.
        line.setActive(false);
        look(root, "LaserImpact", "Sphere", engine::Vector3{0.15f}, spec.color).setActive(false);
        if (spec.kind == Kind::Wizard) {
            return shotWeapon<WizardStaff>(root);
        }
        return shotWeapon<LaserWeapon>(root);
    }
    case Kind::Spray: {
        // The spray's cloud reaches 1.5 m ahead of the nozzle and hurts whoever stands in it while it shows.
        engine::GameObject& fire = firePoint(root, spec);
        engine::GameObject& cloud = root.engine().createObject("MuzzleFlash", &fire);
        // Half of the box's length of 1.5, so the box starts at the fire point and ends 1.5 ahead
        // of it.
        cloud.transform().setLocalPosition({0, 0, 0.75f});
        // This layer is not in the hitLayerMask that shotWeapon sets.
        cloud.setLayer(engine::requireLayer("Trigger"));
        auto& area = cloud.addComponent<engine::BoxCollider>();
        area.setSize({0.8f, 0.8f, 1.5f});
        area.setIsTrigger(true);
        cloud.addComponent<SprayDamageArea>();
        look(cloud, "Cloud", "Sphere", {0.8f, 0.8f, 1.5f}, {spec.color.r, spec.color.g, spec.color.b, 0.4f});
        cloud.setActive(false);
        auto& w = shotWeapon<SprayWeapon>(root);
        w.SfxName = "SFX_SprayWeapon";
        return w;
    }
    case Kind::Physic: {
        firePoint(root, spec);
        auto& w = shotWeapon<PhysicWeapon>(root);
        // Must equal the key that addBullet registers, for example "Bullet_SpudGun".
        w.BulletName = "Bullet_" + name;
        w.BulletSpeed = 25.0f;
        w.SfxName = "SFX_RatShoot";
        return w;
    }
    case Kind::EffectOnHit:
        return root.addComponent<EffectOnHitWeapon>();
    case Kind::Roach:
        return root.addComponent<Cockroach>();
    case Kind::Explode: {
        engine::GameObject& fuse = look(root, "ThrowVFX", "Sphere", engine::Vector3{0.06f}, {1, 0.6f, 0.1f, 1});
        // Just above the top of the body: for Dynamite 0.18 * 0.6 = 0.108, while half its height
        // is 0.09.
        fuse.transform().setLocalPosition({0, spec.size.y * 0.6f, 0});
        fuse.setActive(false);
        auto& w = root.addComponent<ExplodeWeapon>();
        // Dynamite is triggered by the throw and has the longer time, radius and force; the other
        // Explode rows, PeelBoom and GasBlast, are triggered by contact.
        const bool dynamite = spec.name == WeaponName::Dynamite;
        w.triggerType = dynamite ? TriggerExplodeType::OnThrow : TriggerExplodeType::OnContact;
        w.explodeTime = dynamite ? 3.0f : 1.0f;
        w.explodeRadius = dynamite ? 2.5f : 2.0f;
        // Ten times this is the knock-down of a rat caught in it: as hard as the chef's blow.
        w.explodeForce = dynamite ? 500.0f : 300.0f;
        w.delayPool = 0.5f;
        w.explodeVFXKey = "VFX_Explode";
        return w;
    }
    }
    // Each listed kind returns from its case, so this is reached only by a value without one.
    return root.addComponent<ThrowWeapon>();
}

// The colour is captured by value because the function may run after this call has returned.
void addBullet(engine::AssetStore& store, const std::string& name, engine::Color color) {
    store.addTemplate("Bullet_" + name, [color](engine::GameObject& root) {
        root.setLayer(engine::requireLayer("Item"));
        auto& rb = root.addComponent<engine::Rigidbody>();
        rb.setMass(0.05f);
        rb.setUseGravity(false);
        // At a speed of 25, a step of 0.02 s moves the bullet 0.5, several times its width of
        // 0.08, so checking only the end positions could skip a thin target.
        rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        root.addComponent<engine::SphereCollider>().setRadius(0.04f);
        look(root, "Look", "Sphere", engine::Vector3{0.08f}, color);
        root.addComponent<BulletBase>();
    });
}

} // namespace

void AddWeaponTemplates(engine::AssetStore& store) {
    for (const WeaponSpec& spec : kWeapons) {
        // The second argument is the text for a value that has no described enumerator.
        const std::string name = boost::describe::enum_to_string(spec.name, "None");
        // Both captures are copies: name lives only for this pass of the loop, and the stored
        // function outlasts it.
        store.addTemplate("Weapon_" + name, [spec, name](engine::GameObject& root) {
            weaponBody(root, spec);
            WeaponBase& weapon = buildWeapon(root, spec, name);
            // Set after buildWeapon, so these values win over whatever the component started with.
            weapon.unitName = "Weapon_" + name;
            weapon.WeaponName = spec.name;
            weapon.specialReaction = spec.reaction;
            weapon.canDoSpecialReaction = spec.special;
            weapon.canTriggerChase = true;
            weapon.DelayDisable = 1.0f;
        });
        // Only this kind sets BulletName, so only it needs a bullet template.
        if (spec.kind == Kind::Physic) {
            addBullet(store, name, spec.color);
        }
    }
    store.addTemplate("BulletHole", [](engine::GameObject& root) {
        look(root, "Look", "Cylinder", {0.05f, 0.005f, 0.05f}, {0.1f, 0.1f, 0.1f, 1});
    });
    // Same colour as the Cockroach row but smaller, 0.05 wide against 0.08.
    store.addTemplate(Cockroach::ChaserKey, [](engine::GameObject& root) {
        look(root, "Look", "Cube", {0.05f, 0.03f, 0.08f}, {0.35f, 0.2f, 0.1f, 1});
        root.addComponent<engine::NavMeshAgent>();
        root.addComponent<ChaosChaser>();
    });
    // Every Explode weapon names this key, so they share one look whatever their radius.
    store.addTemplate("VFX_Explode", [](engine::GameObject& root) {
        look(root, "Look", "Sphere", engine::Vector3{2.0f}, {1, 0.55f, 0.1f, 0.5f});
    });
}

} // namespace game
