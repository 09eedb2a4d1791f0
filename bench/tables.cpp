#include "game/tables/game_blueprints.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadTable(std::string_view dataPath) {
    std::ifstream file(std::string(RR_SOURCE_DIR "/resources/BlueprintData/") + std::string(dataPath) + ".csv",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every shipped table, parsed from text in memory (no file reads inside the loop).
void LoadAllShippedTables(benchmark::State& state) {
    std::vector<std::string> texts;
    game::GameBlueprints::ForEachType(
        [&]<class Table>() { texts.push_back(ReadTable(Table::BlueprintReader.DataPath)); });
    std::size_t bytes = 0;
    for (const auto& text : texts) {
        bytes += text.size();
    }
    game::GameBlueprints::Tuple tables;
    for (auto _ : state) {
        std::size_t i = 0;
        std::apply([&](auto&... table) { (table.DeserializeFromCsv(texts[i++]), ...); }, tables);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(LoadAllShippedTables);

// A 5 MB weapon table: every cell kind the tables use (int, text, enum, float, bool), some cells quoted.
std::string SyntheticWeaponTable(std::size_t targetBytes) {
    std::string text = "WeaponID,WeaponName,TemplateKey,TimeUseItem,BonusCoins,PriceType,PriceValue,EffectDuration,"
                       "ImgView,BackgroundImage,KeyNameLocalize,Priority,NeedRecycle,IsAvailable,IsShow\r\n";
    for (int id = 1; text.size() < targetBytes; ++id) {
        text += std::to_string(id) + ",Weapon " + std::to_string(id) + ",\"Weapon_Template, variant " +
                std::to_string(id % 7) + "\"," + std::to_string(id % 10 + 1) + ",0," + (id % 2 ? "Coins" : "Reward") +
                "," + std::to_string(id % 500) + ",3.25,weapon_icon_" + std::to_string(id) +
                ",bg_weapon_coin,weapon_name_" + std::to_string(id) + "," + std::to_string(id % 20) +
                ",TRUE,FALSE,1\r\n";
    }
    return text;
}

void LoadSyntheticFiveMegabyteTable(benchmark::State& state) {
    const std::string text = SyntheticWeaponTable(5 * 1024 * 1024);
    game::WeaponBlueprint table;
    for (auto _ : state) {
        table.DeserializeFromCsv(text);
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(table.Count());
}
BENCHMARK(LoadSyntheticFiveMegabyteTable)->Unit(benchmark::kMillisecond);

} // namespace
