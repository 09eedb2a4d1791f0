#pragma once

#include <cstdint>

namespace framework {
class SignalBus;
}

namespace game {

class WeaponBlueprint;
struct WeaponRecord;

// Hands a weapon to the rat, as the weapon popup and the tutorial ask: the world's weapon dispenser (the
// ElementSpawner that hands over weapons) spawns the row's template from the pool, or reuses the copy it gave
// before when that one is still free, and puts it in the paws half a second later.
void GiveWeaponToRat(framework::SignalBus& bus, const WeaponRecord& row);
// The same by the row's id; an id the table lacks fails with the table's "Blueprint {0} doesn't contain Id {1}".
void GiveWeaponToRat(framework::SignalBus& bus, const WeaponBlueprint& table, std::int32_t weaponId);

} // namespace game
