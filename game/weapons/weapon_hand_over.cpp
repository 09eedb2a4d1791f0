/*
 * Turns a weapon's table row into a spawn signal on the bus; the overload by id looks the row up
 * first, then takes the same path.
 */
#include "game/weapons/weapon_hand_over.h"

#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"
#include "game/tables/weapon_blueprint.h"

namespace game {

void GiveWeaponToRat(framework::SignalBus& bus, const WeaponRecord& row) {
    bus.Fire(SpawnItemElementSignal{row.TemplateKey, static_cast<::game::WeaponName>(row.WeaponID)});
}

void GiveWeaponToRat(framework::SignalBus& bus, const WeaponBlueprint& table, std::int32_t weaponId) {
    GiveWeaponToRat(bus, table.GetDataById(weaponId));
}

} // namespace game
