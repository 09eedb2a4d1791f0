#pragma once

#include "game/items/grabbable_item.h"
#include "game/player/player_signals.h"

namespace game {

// Equipment lying in the world (the jetpack): consumed when the rat grabs it.
class EquipableItem : public GrabbableItem {
public:
    EquipableItem() { itemType = ::game::ItemType::Equipment; }
    EquipableItem(const EquipableItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<EquipableItem>(*this); }

    EquipmentType Type = EquipmentType::None;
    bool IsRecycleOnEquip = false;

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnEquipItem(const OnEquipItemSignal& signal);
    void OnUnEquipItem(const OnUnEquipItemSignal&) {}

    bool equipSubscribed_ = false;
};

} // namespace game
