#pragma once

#include "engine/audio/sound_synth.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

// The recipes of the game's sounds by asset key, read from a JSON document:
//   { "clips": { "SFX_Jump": { "kind": "squeak", "seconds": 0.18, "pitch": 1500 }, ... } }
// "kind" is required; "seconds", "pitch", "notes" (semitones), "tempo", "volume" and "seed" are optional.
struct SoundBank {
    std::map<std::string, SoundRecipe, std::less<>> recipes;
    // One line per clip that could not be read, naming the clip and the field.
    std::vector<std::string> errors;

    static SoundBank parse(std::string_view json);
    // Adds every recipe to the store as a clip made on first load, whose samples are made when first mixed; keys
    // the store already has stay as they are.
    void registerIn(AssetStore& store) const;
};

} // namespace engine
