/*
 * Declares the row layout and the reader class of the GameModeData table, with an int key and a
 * GameModeRecord for each row.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct GameModeRecord {
    // The key column is ModeID here, not Id, matching the member below.
    static constexpr std::string_view CsvHeaderKey = "ModeID";
    int ModeID = 0;
    std::string ModeName;
    // Starts false, as IsShow does, and the two flags are independent.
    bool ModeAvailable = false;
    std::string ModeImg;
    std::string ModeBg;
    bool IsShow = false;
};
BOOST_DESCRIBE_STRUCT(GameModeRecord, (), (ModeID, ModeName, ModeAvailable, ModeImg, ModeBg, IsShow))

// The game modes of the home screen.
class GameModeBlueprint : public framework::GenericBlueprintReaderByRow<GameModeBlueprint, int, GameModeRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"GameModeData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
