#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

// A rat-house item: a decoration, a door or a wall covering. LocalizeIconKey is the asset key of its icon or model.
struct DecorRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string Name;
    std::string LocalizeIconKey;
    float Price = 0;
    int AdsCount = 0;
    bool UseReward = false;
    bool Unlocked = false;
};
BOOST_DESCRIBE_STRUCT(DecorRecord, (), (Id, Name, LocalizeIconKey, Price, AdsCount, UseReward, Unlocked))

} // namespace game
