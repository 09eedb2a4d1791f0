#pragma once

#include "engine/scene/component.h"
#include "game/items/item_type.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

namespace game {

enum class UnitType : std::int32_t { ThrowableItem = 0, RatChild = 1, None = 2 };
BOOST_DESCRIBE_ENUM(UnitType, ThrowableItem, RatChild, None)

// Everything the rat's scanner can select: an item or a rat child.
class UnitBase : public engine::Component {
public:
    const std::string& UnitName() const { return unitName; }
    ::game::UnitType UnitType() const { return unitType; }
    ::game::ItemType ItemType() const { return itemType; }
    void SetItemType(::game::ItemType type) { itemType = type; }

    std::string unitName;
    ::game::UnitType unitType = ::game::UnitType::ThrowableItem;
    ::game::ItemType itemType = ::game::ItemType::Normal;

protected:
    UnitBase() = default;
    UnitBase(const UnitBase& other)
        : engine::Component(other), unitName(other.unitName), unitType(other.unitType), itemType(other.itemType) {}
};

// A unit that is only a marker (a rat child's object, say), for the scanner to read its type.
class UnitMarker : public engine::CloneableComponent<UnitMarker, UnitBase> {};

} // namespace game
