/*
 * Computes the samples of a clip from its recipe. lengthOf() and sampleCount() fix the size first,
 * then makeSamples() fills the buffer: chime() and music() write it whole, while the other kinds
 * are made one sample at a time by a voice function. A last pass fades the ends of everything but
 * music and scales the peak to the recipe's volume. synthesize() does all this at once;
 * synthesizeOnFirstUse() works out only the length and leaves the samples to a stored maker.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: its own sequence, so making a sound never draws from the game's random source.
class Noise {
public:
    // An xorshift state of zero would stay zero for good, so seed 0 is swapped for a fixed
    // non-zero value.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to between -1 and 1: 3221225472 / 2147483648 is 1.5, which gives
        // 0.5.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; `amount` near 0 smooths hard, near 1 passes all.
class LowPass {
public:
    explicit LowPass(double amount) : amount_(amount) {}
    double operator()(double in) {
        // Moves part of the way to the input: with amount 0.08, a constant input of 1 gives 0.08,
        // then 0.1536.
        value_ += amount_ * (in - value_);
        return value_;
    }

private:
    double amount_;
    double value_ = 0.0;
};

// Twelve steps double the pitch: 440 goes to 880 at 12 and to 220 at -12.
double semitones(double pitch, int steps) {
    return pitch * std::pow(2.0, steps / 12.0);
}

// Falls from 1 to e^-6, about 0.0025, at t = seconds. Callers scale the length to shape the fall:
// click() passes half of it, so its sound is almost gone midway. The floor prevents a division by
// zero.
double decay(double t, double seconds) {
    return std::exp(-t * 6.0 / std::max(seconds, 1e-3));
}

// A few milliseconds of fade at both ends, so no clip starts or stops with a click of its own.
double edges(double t, double seconds) {
    constexpr double kFade = 0.004;
    // Taking off one sample period brings the fade to zero on the last sample rather than one past
    // it. The ramp lasts about 88 samples at this rate.
    return std::clamp(std::min(t, seconds - t - 1.0 / kSynthRate) / kFade, 0.0, 1.0);
}

// Has a period of 1: it is 1 at whole phases and -1 halfway. It starts at its peak, so music()
// needs edges() to begin a note at rest.
double triangle(double phase) {
    const double x = phase - std::floor(phase);
    return 4.0 * std::abs(x - 0.5) - 1.0;
}

using Voice = double (*)(double t, double seconds, const SoundRecipe& r, Noise& noise, LowPass& filter, double& phase);

// The voices share one signature so that makeSamples() can call them through a pointer; parameters
// a voice doesn't use stay unnamed.
double click(double t, double seconds, const SoundRecipe& r, Noise& noise, LowPass&, double&) {
    return (0.6 * noise.next() + 0.8 * std::sin(kTwoPi * r.pitch * t)) * decay(t, seconds * 0.5);
}

double pop(double t, double seconds, const SoundRecipe& r, Noise&, LowPass&, double& phase) {
    const double f = r.pitch * (2.0 - t / seconds); // falls an octave
    // The frequency changes over time, so the phase is summed from sample to sample instead of
    // computed from t. The caller keeps it between calls, so samples must be made in order, from
    // phase 0.
    phase += f / kSynthRate;
    return std::sin(kTwoPi * phase) * decay(t, seconds);
}

double squeak(double t, double seconds, const SoundRecipe& r, Noise&, LowPass&, double& phase) {
    // Climbs to 1.6 times the pitch with a 4% wobble 28 times a second: 1500 Hz ends near 2400 Hz.
    const double f = r.pitch * (1.0 + 0.6 * t / seconds) * (1.0 + 0.04 * std::sin(kTwoPi * 28.0 * t));
    phase += f / kSynthRate;
    const double swell = std::sin(std::numbers::pi * t / seconds);
    return std::sin(kTwoPi * phase) * swell;
}

double splat(double t, double seconds, const SoundRecipe&, Noise& noise, LowPass& filter, double&) {
    return 2.5 * filter(noise.next()) * decay(t, seconds);
}

double whoosh(double t, double seconds, const SoundRecipe&, Noise& noise, LowPass& filter, double&) {
    // Squaring makes the swell gentler at its ends than in squeak(): a quarter of the way through
    // it is 0.5, not 0.71.
    const double swell = std::pow(std::sin(std::numbers::pi * t / seconds), 2.0);
    return 3.0 * filter(noise.next()) * swell;
}

double tick(double t, double seconds, const SoundRecipe& r, Noise&, LowPass&, double&) {
    return std::sin(kTwoPi * r.pitch * t) * decay(t, seconds * 0.3);
}

double thud(double t, double seconds, const SoundRecipe& r, Noise& noise, LowPass&, double& phase) {
    const double f = r.pitch * (1.0 - 0.4 * t / seconds);
    phase += f / kSynthRate;
    // The noise has its own 0.03 s decay, so it is heard only at the strike, whatever the clip's
    // length.
    return (std::sin(kTwoPi * phase) + 0.15 * noise.next() * decay(t, 0.03)) * decay(t, seconds);
}

double buzz(double t, double seconds, const SoundRecipe& r, Noise&, LowPass& filter, double&) {
    const double square = std::sin(kTwoPi * r.pitch * t) >= 0.0 ? 1.0 : -1.0;
    // The filter rounds the square wave's corners, and the level swings between 0.2 and 1 seven
    // times a second. With the decay stretched to twice the length, about 5% is left at the end
    // for the final fade to close.
    return filter(square) * (0.6 + 0.4 * std::sin(kTwoPi * 7.0 * t)) * decay(t, seconds * 2.0);
}

Voice voiceOf(SoundKind kind) {
    switch (kind) {
    case SoundKind::Click:
        return click;
    case SoundKind::Pop:
        return pop;
    case SoundKind::Squeak:
        return squeak;
    case SoundKind::Splat:
        return splat;
    case SoundKind::Whoosh:
        return whoosh;
    case SoundKind::Tick:
        return tick;
    case SoundKind::Thud:
        return thud;
    case SoundKind::Buzz:
        return buzz;
    // makeSamples() sends these two to chime() and music(), so it doesn't ask for a voice for
    // them.
    case SoundKind::Chime:
    case SoundKind::Music:
        break;
    }
    return click;
}

double filterAmount(SoundKind kind) {
    switch (kind) {
    case SoundKind::Splat:
        return 0.08;
    case SoundKind::Whoosh:
        return 0.15;
    case SoundKind::Buzz:
        return 0.3;
    // An amount of 1 passes the input through unchanged.
    default:
        return 1.0;
    }
}

// Notes one after another, each a bell (two partials) ringing into the next.
void chime(std::vector<float>& out, const SoundRecipe& r) {
    const std::vector<int> notes = r.notes.empty() ? std::vector<int>{0} : r.notes;
    // One step more than there are notes leaves the last one time to ring: 3 notes in 0.8 s start
    // at 0, 0.2 and 0.4 s.
    const double step = r.seconds / static_cast<double>(notes.size() + 1);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double f = semitones(r.pitch, notes[n]);
        const auto start = static_cast<std::size_t>(static_cast<double>(n) * step * kSynthRate);
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / kSynthRate;
            const double bell = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * f * 2.76 * t);
            // Adds to what earlier notes left, so the notes overlap; the buffer must start at
            // zero.
            out[i] += static_cast<float>(0.6 * bell * decay(t, step * 3.0));
        }
    }
}

std::vector<int> musicNotes(const SoundRecipe& r) {
    return r.notes.empty() ? std::vector<int>{0, 4, 7, 12} : r.notes;
}

// An eighth note's length in samples.
std::size_t musicNoteSamples(const SoundRecipe& r) {
    // A beat is two eighths, so one lasts 30 / tempo seconds: 0.25 s at tempo 120, cut to 5512
    // samples. The minimum of 1 matters because music() divides by this.
    return std::max<std::size_t>(1, static_cast<std::size_t>(30.0 / std::max(r.tempo, 1.0) * kSynthRate));
}

// A melody of eighth notes over a bass on every beat, long enough to loop cleanly.
void music(std::vector<float>& out, const SoundRecipe& r) {
    const std::vector<int> notes = musicNotes(r);
    const std::size_t noteSamples = musicNoteSamples(r);
    const double eighth = static_cast<double>(noteSamples) / kSynthRate;
    std::vector<double> melodyPitch;
    std::vector<double> bassPitch;
    for (int note : notes) {
        melodyPitch.push_back(semitones(r.pitch, note));
        bassPitch.push_back(semitones(r.pitch / 4.0, note));
    }
    // The tune repeats after each melody, or after two when the melody has an odd count of notes (the bass plays
    // the first note of each pair): one period is made and the rest copies it, sample for sample.
    const std::size_t period = noteSamples * notes.size() * (notes.size() % 2 == 0 ? 1 : 2);
    const std::size_t made = std::min(out.size(), period);
    // Every note and every bass beat starts and ends at rest, so neither the notes nor the loop click.
    for (std::size_t i = 0; i < made; ++i) {
        const std::size_t index = i / noteSamples;
        const double t = static_cast<double>(i % noteSamples) / kSynthRate;
        // Restarts every second eighth, while t restarts on each one, so a bass note is held under
        // two melody notes.
        const double beatTime = static_cast<double>(i % (2 * noteSamples)) / kSynthRate;
        const std::size_t note = index % notes.size();
        // Steps back to the eighth where the beat began, then wraps: with 3 notes, the bass takes
        // notes 0, 2 and 1 before it repeats.
        const std::size_t root = (index - index % 2) % notes.size();
        const double melody = triangle(melodyPitch[note] * t) * decay(t, eighth * 2.0) * edges(t, eighth);
        const double bass = std::sin(kTwoPi * bassPitch[root] * beatTime) * decay(beatTime, eighth * 4.0) *
                            edges(beatTime, 2.0 * eighth);
        out[i] = static_cast<float>(0.45 * melody + 0.35 * bass);
    }
    for (std::size_t i = made; i < out.size(); ++i) {
        // Must run forwards: later repeats read samples that this loop has already copied.
        out[i] = out[i - period];
    }
}

} // namespace

namespace {

// The clip's length in samples. Music lasts whole melodies only, counted in whole notes of samples, so the loop
// joins without a jump.
std::size_t sampleCount(const SoundRecipe& recipe) {
    const auto count = static_cast<std::size_t>(std::max(recipe.seconds, 0.01) * kSynthRate);
    if (recipe.kind != SoundKind::Music) {
        return count;
    }
    const std::size_t pattern = musicNoteSamples(recipe) * musicNotes(recipe).size();
    // Rounds up to whole melodies: 4 notes at tempo 120 make 22048 samples, so 1.5 s (33075
    // samples) becomes 44096.
    return static_cast<std::size_t>(std::ceil(static_cast<double>(count) / static_cast<double>(pattern))) * pattern;
}

// Needs no samples, so a clip can report its length before it is made. Music gives the rounded-up
// length, which can be longer than the recipe's seconds.
double lengthOf(const SoundRecipe& recipe) {
    if (recipe.kind == SoundKind::Music) {
        return static_cast<double>(sampleCount(recipe)) / kSynthRate;
    }
    return std::max(recipe.seconds, 0.01);
}

std::vector<float> makeSamples(const SoundRecipe& recipe) {
    const double seconds = lengthOf(recipe);
    const std::size_t count = sampleCount(recipe);
    std::vector<float> samples(count, 0.0f);
    if (recipe.kind == SoundKind::Chime) {
        chime(samples, recipe);
    } else if (recipe.kind == SoundKind::Music) {
        music(samples, recipe);
    } else {
        // The noise, filter and phase carry over from sample to sample, so they live outside the
        // loop.
        Noise noise(recipe.seed);
        LowPass filter(filterAmount(recipe.kind));
        double phase = 0.0;
        const Voice voice = voiceOf(recipe.kind);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSynthRate;
            samples[i] = static_cast<float>(voice(t, seconds, recipe, noise, filter, phase));
        }
    }
    // Music fades its own notes, so its loop stays seamless; the rest fade at their ends. Then scale to the peak.
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (recipe.kind != SoundKind::Music) {
            samples[i] = static_cast<float>(samples[i] * edges(static_cast<double>(i) / kSynthRate, seconds));
        }
        peak = std::max(peak, std::abs(samples[i]));
    }
    // The peak is taken after the fades, so the volume holds for the finished clip: a peak of 0.8
    // at volume 0.6 gives a gain of 0.75. A silent buffer gets 0 instead of a division by zero.
    const double gain = peak > 0.0f ? std::clamp(recipe.volume, 0.0, 1.0) / peak : 0.0;
    for (float& sample : samples) {
        sample = static_cast<float>(sample * gain);
    }
    return samples;
}

} // namespace

std::shared_ptr<AudioClip> synthesize(std::string name, const SoundRecipe& recipe) {
    return std::make_shared<AudioClip>(std::move(name), lengthOf(recipe), makeSamples(recipe), kSynthRate);
}

std::shared_ptr<AudioClip> synthesizeOnFirstUse(std::string name, SoundRecipe recipe) {
    // Worked out first, because the lambda below moves the recipe away.
    const double length = lengthOf(recipe);
    return std::make_shared<AudioClip>(
        std::move(name), length, AudioClip::SampleMaker([recipe = std::move(recipe)] { return makeSamples(recipe); }),
        kSynthRate);
}

// The match is exact, including case, and an unknown name leaves kind as it was. readRecipe()
// repeats these names in its error text, so a new kind must be added there too.
bool parseSoundKind(std::string_view text, SoundKind& kind) {
    static constexpr std::array<std::pair<std::string_view, SoundKind>, 10> kNames{{
        {"click", SoundKind::Click},
        {"pop", SoundKind::Pop},
        {"squeak", SoundKind::Squeak},
        {"splat", SoundKind::Splat},
        {"whoosh", SoundKind::Whoosh},
        {"chime", SoundKind::Chime},
        {"tick", SoundKind::Tick},
        {"thud", SoundKind::Thud},
        {"buzz", SoundKind::Buzz},
        {"music", SoundKind::Music},
    }};
    for (const auto& [name, value] : kNames) {
        if (name == text) {
            kind = value;
            return true;
        }
    }
    return false;
}

} // namespace engine
