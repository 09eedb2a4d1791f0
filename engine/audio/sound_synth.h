#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project has no recorded sounds: every clip the game plays is made from a short recipe, the same samples on
// every run and machine (the noise has its own seeded generator, so making sounds never moves the game's random).
enum class SoundKind {
    Click,  // a short bright tick of noise and tone: buttons
    Pop,    // a falling blip: pick-ups, notices
    Squeak, // a rising, wavering whistle: the rat
    Splat,  // a dull burst of low noise: drops, breaks, hits
    Whoosh, // noise that swells and fades: throws, jetpack, dashes
    Chime,  // a bell over a few notes: rewards, unlocks, achievements
    Tick,   // a very short click: countdowns
    Thud,   // a low decaying sine: impacts
    Buzz,   // a rough square tone: warnings, angry characters
    Music,  // a looping tune of melody and bass over the notes
};

struct SoundRecipe {
    SoundKind kind = SoundKind::Click;
    double seconds = 0.2;
    // The base pitch in hertz.
    double pitch = 440.0;
    // Semitones above the base pitch, played one after another (chimes, music); empty: the base pitch alone.
    std::vector<int> notes;
    // Beats per minute, for music.
    double tempo = 120.0;
    // Peak amplitude, 0 to 1.
    double volume = 0.6;
    std::uint32_t seed = 1;
};

// The rate of made clips: plenty for these sounds, and small.
inline constexpr int kSynthRate = 22050;

std::shared_ptr<AudioClip> synthesize(std::string name, const SoundRecipe& recipe);
// The same clip with its samples made on first use: the length is there at once, the samples when first mixed.
std::shared_ptr<AudioClip> synthesizeOnFirstUse(std::string name, SoundRecipe recipe);

// "click", "pop", ... as written in the sound bank; false for an unknown name.
bool parseSoundKind(std::string_view text, SoundKind& kind);

} // namespace engine
