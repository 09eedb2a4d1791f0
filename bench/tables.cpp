#include "game/tables/game_blueprints.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fstream>
// The parser's header copies its file name with strncpy, which g++ warns about once inlined at -O3.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#include <libfccp/csv.h>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <unordered_map>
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

bool FlagCell(const char* text) {
    const std::string_view cell(text);
    return cell == "TRUE" || cell == "true" || cell == "True" || cell == "1";
}

// The same file read by the Fast C++ CSV Parser (libfccp) into the same records, kept and indexed the same way.
std::size_t ReadWithFccp(const std::string& text) {
    io::CSVReader<15, io::trim_chars<>, io::double_quote_escape<',', '"'>> in("weapons", text.data(),
                                                                              text.data() + text.size());
    in.read_header(io::ignore_extra_column, "WeaponID", "WeaponName", "TemplateKey", "TimeUseItem", "BonusCoins",
                   "PriceType", "PriceValue", "EffectDuration", "ImgView", "BackgroundImage", "KeyNameLocalize",
                   "Priority", "NeedRecycle", "IsAvailable", "IsShow");
    std::vector<std::pair<int, game::WeaponRecord>> records;
    std::unordered_map<int, std::size_t> index;
    game::WeaponRecord r;
    char* price = nullptr;
    char* flags[3] = {};
    while (in.read_row(r.WeaponID, r.WeaponName, r.TemplateKey, r.TimeUseItem, r.BonusCoins, price, r.PriceValue,
                       r.EffectDuration, r.ImgView, r.BackgroundImage, r.KeyNameLocalize, r.Priority, flags[0],
                       flags[1], flags[2])) {
        r.PriceType = std::string_view(price) == "Coins" ? game::PriceType::Coins : game::PriceType::Reward;
        r.NeedRecycle = FlagCell(flags[0]);
        r.IsAvailable = FlagCell(flags[1]);
        r.IsShow = FlagCell(flags[2]);
        index.emplace(r.WeaponID, records.size());
        records.emplace_back(r.WeaponID, r);
    }
    return records.size();
}

// The time this thread has run, which other processes on a loaded machine do not add to.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both readers on one file in the same run, alternating, with the ratio of their speeds: by the wall clock, and by
// the thread's own running time (steadier while other work loads the machine).
void TypedReadSideBySideWithFccp(benchmark::State& state) {
    const std::string text = SyntheticWeaponTable(5 * 1024 * 1024);
    game::WeaponBlueprint table;
    std::chrono::duration<double> ours{0};
    std::chrono::duration<double> theirs{0};
    double oursCpu = 0.0;
    double theirsCpu = 0.0;
    for (auto _ : state) {
        const double cpuStart = ThreadSeconds();
        auto start = std::chrono::steady_clock::now();
        table.DeserializeFromCsv(text);
        benchmark::DoNotOptimize(table.Count());
        auto middle = std::chrono::steady_clock::now();
        const double cpuMiddle = ThreadSeconds();
        benchmark::DoNotOptimize(ReadWithFccp(text));
        auto end = std::chrono::steady_clock::now();
        const double cpuEnd = ThreadSeconds();
        ours += middle - start;
        theirs += end - middle;
        oursCpu += cpuMiddle - cpuStart;
        theirsCpu += cpuEnd - cpuMiddle;
    }
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["ours_MBps"] = megabytes / ours.count();
    state.counters["fccp_MBps"] = megabytes / theirs.count();
    state.counters["ratio"] = theirs.count() / ours.count();
    state.counters["ours_cpu_MBps"] = megabytes / oursCpu;
    state.counters["fccp_cpu_MBps"] = megabytes / theirsCpu;
    state.counters["cpu_ratio"] = theirsCpu / oursCpu;
}
BENCHMARK(TypedReadSideBySideWithFccp)->Unit(benchmark::kMillisecond);

} // namespace
