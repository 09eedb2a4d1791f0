#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

namespace Define {

struct OtherPlayerData {
    int Id = 0;
    std::string Name;
    std::string Address;
};
BOOST_DESCRIBE_STRUCT(OtherPlayerData, (), (Id, Name, Address))

} // namespace Define

// A list of other players; nothing in the game reads it.
class OtherPlayerBlueprint
    : public framework::GenericBlueprintReaderByRow<OtherPlayerBlueprint, int, Define::OtherPlayerData> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"OtherPlayerData", true,
                                                                         framework::BlueprintScope::Both};
    static constexpr std::string_view CsvHeaderKey = "Id";
};

} // namespace game
