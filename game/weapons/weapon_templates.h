#pragma once

namespace engine {
class AssetStore;
}

namespace game {

// The object templates of the weapons, by the asset keys of the weapon table ("Weapon_" and the weapon's name),
// with their bullets ("Bullet_" and the weapon's name), the bullet hole "BulletHole", the chaser
// "Cockroach_Item" and the explosion effect "VFX_Explode" (the glow of an unlocked vehicle, "VFX_Food_Glow", is a
// template of the world file).
void AddWeaponTemplates(engine::AssetStore& store);

} // namespace game
