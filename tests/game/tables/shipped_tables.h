/*
 * Loads the game's CSV files from the source tree into one tuple of tables, so tests can check the
 * real data. Constructing the struct does all the reading.
 */
#pragma once

#include "game/tables/game_blueprints.h"

#include <fstream>
#include <sstream>
#include <string>

namespace game::testing {

// A file that cannot be opened yields an empty text here, with no error raised.
inline std::string ReadShippedTable(std::string_view dataPath) {
    std::ifstream file(std::string(RR_SOURCE_DIR "/resources/BlueprintData/") + std::string(dataPath) + ".csv",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every table of the game, filled from the shipped texts.
struct ShippedTables {
    GameBlueprints::Tuple tables;

    ShippedTables() {
        // The comma fold loads the tables one after another in tuple order.
        std::apply([](auto&... table) { (Load(table), ...); }, tables);
    }

    template <class Table>
    const Table& Get() const {
        return std::get<Table>(tables);
    }

private:
    template <class Table>
    static void Load(Table& table) {
        table.DeserializeFromCsv(ReadShippedTable(Table::BlueprintReader.DataPath));
    }
};

} // namespace game::testing
