/*
 * Answers the equip signal for the one item it names: a jetpack passes it on as its own signal,
 * and an item marked for recycling goes back to the pool. The subscriptions last from start to
 * onDestroy.
 */
#include "game/items/equipable_item.h"

#include "game/items/item_pool.h"

namespace game {

void EquipableItem::start() {
    GrabbableItem::start();
    if (signalBus) {
        equipSubscribed_ = signalBus->TrySubscribe<&EquipableItem::OnEquipItem>(this);
        signalBus->TrySubscribe<&EquipableItem::OnUnEquipItem>(this);
    }
}

void EquipableItem::onDestroy() {
    GrabbableItem::onDestroy();
    if (equipSubscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&EquipableItem::OnEquipItem>(this);
        signalBus->TryUnsubscribe<&EquipableItem::OnUnEquipItem>(this);
    }
}

// Every equipment item hears the signal; only the one grabbed equips.
void EquipableItem::OnEquipItem(const OnEquipItemSignal& signal) {
    if (signal.Item.get() != this) {
        return;
    }
    if (Type == EquipmentType::Jetpack && signalBus) {
        signalBus->Fire(OnEquipJetpackSignal{this, false});
    }
    // Comes last, so the jetpack signal goes out before the item is returned.
    if (IsRecycleOnEquip) {
        ReturnToPool(gameObject());
    }
}

} // namespace game
