/*
 * Turns JSON text into checked sound recipes and hands them to the asset store as clips to be made
 * later. parse() walks the clips and readRecipe() checks them one by one, stopping at the first
 * problem, so a bad clip adds one error line while the others still load. registerIn() then gives
 * the store a maker for each recipe.
 */
#include "engine/audio/sound_bank.h"

#include "engine/assets/asset_store.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Reads an optional number field; false (with the error written) when it is there but not a number in range.
bool readNumber(const json& clip, const char* field, double low, double high, double& value, std::string& error) {
    auto it = clip.find(field);
    if (it == clip.end()) {
        return true;
    }
    // The type test must come first, as get<double>() throws on a value that is not a number. Both
    // ends of the range are allowed.
    if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high)) {
        error = fmt::format("\"{0}\" must be a number from {1} to {2}", field, low, high);
        return false;
    }
    value = it->get<double>();
    return true;
}

bool readRecipe(const json& clip, SoundRecipe& recipe, std::string& error) {
    if (!clip.is_object()) {
        error = "is not an object";
        return false;
    }
    auto kind = clip.find("kind");
    if (kind == clip.end() || !kind->is_string() || !parseSoundKind(kind->get<std::string>(), recipe.kind)) {
        error = "\"kind\" must be one of click, pop, squeak, splat, whoosh, chime, tick, thud, buzz, music";
        return false;
    }
    // The seed passes through a double because readNumber() fills one. A double holds every 32-bit
    // whole number exactly, and the upper bound keeps the cast back in range; a fraction is cut,
    // so 7.9 becomes 7.
    double seed = recipe.seed;
    if (!readNumber(clip, "seconds", 0.01, 120.0, recipe.seconds, error) ||
        !readNumber(clip, "pitch", 20.0, 10000.0, recipe.pitch, error) ||
        !readNumber(clip, "tempo", 20.0, 400.0, recipe.tempo, error) ||
        !readNumber(clip, "volume", 0.0, 1.0, recipe.volume, error) ||
        !readNumber(clip, "seed", 0.0, 4294967295.0, seed, error)) {
        return false;
    }
    recipe.seed = static_cast<std::uint32_t>(seed);
    if (auto notes = clip.find("notes"); notes != clip.end()) {
        if (!notes->is_array() || notes->size() > 256) {
            error = "\"notes\" must be a list of at most 256 semitones";
            return false;
        }
        for (const json& note : *notes) {
            // A note written as 2.0 is refused, since the parser stores it as a floating-point
            // number.
            if (!note.is_number_integer() || note.get<std::int64_t>() < -48 || note.get<std::int64_t>() > 48) {
                error = "\"notes\" must hold whole semitones from -48 to 48";
                return false;
            }
            recipe.notes.push_back(note.get<int>());
        }
    }
    return true;
}

} // namespace

SoundBank SoundBank::parse(std::string_view text) {
    SoundBank bank;
    // The bank is shipped with the game, but a broken edit must read as an error, never as a crash.
    const json document = json::parse(text.begin(), text.end(), nullptr, false);
    // operator[] on a const document must not be given a missing key, so contains() has to pass
    // first.
    if (document.is_discarded() || !document.is_object() || !document.contains("clips") ||
        !document["clips"].is_object()) {
        bank.errors.emplace_back("the sound bank must be a JSON object with an object \"clips\"");
        return bank;
    }
    for (const auto& [name, clip] : document["clips"].items()) {
        SoundRecipe recipe;
        std::string error;
        if (readRecipe(clip, recipe, error)) {
            bank.recipes.emplace(name, std::move(recipe));
        } else {
            bank.errors.push_back(fmt::format("sound \"{0}\": {1}", name, error));
        }
    }
    return bank;
}

void SoundBank::registerIn(AssetStore& store) const {
    for (const auto& entry : recipes) {
        // The lambda owns copies of the key and recipe, so it still works after the bank is gone.
        store.addGeneratedClip(
            entry.first, [name = entry.first, recipe = entry.second] { return synthesizeOnFirstUse(name, recipe); }, {"sound"});
    }
}

} // namespace engine
