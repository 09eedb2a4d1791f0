/*
 * Checks that recipes become audio clips: a recipe holds a kind, length, notes and seed, and is
 * turned into samples either at once or on first use. The tests compare sample values, lengths and
 * repeats directly, as the same recipe must give the same samples. The sound bank tests follow the
 * path from JSON text through parsed recipes into the asset store and on to a clip. Reading a
 * deferred clip's samples is what makes them, so the order of the checks matters.
 */
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

float peak(const AudioClip& clip) {
    float p = 0.0f;
    for (float s : clip.samples()) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

TEST(SoundSynthTest, EveryKindMakesASoundAtTheAskedPeakThatStartsAndEndsAtRest) {
    for (const char* name : {"click", "pop", "squeak", "splat", "whoosh", "chime", "tick", "thud", "buzz"}) {
        SoundRecipe recipe;
        ASSERT_TRUE(parseSoundKind(name, recipe.kind)) << name;
        recipe.seconds = 0.3;
        recipe.volume = 0.5;
        recipe.notes = {0, 7};
        const auto clip = synthesize(name, recipe);
        EXPECT_EQ(clip->frequency(), kSynthRate);
        EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(0.3 * kSynthRate)) << name;
        EXPECT_NEAR(peak(*clip), 0.5f, 1e-4f) << name;
        // A first sample other than 0 would be heard as a click; the end is allowed to stay within
        // 0.02 of rest.
        EXPECT_EQ(clip->samples().front(), 0.0f) << name;
        EXPECT_NEAR(clip->samples().back(), 0.0f, 0.02f) << name;
    }
    SoundKind kind;
    // Names are matched by case: "click" parses and "Click" does not.
    EXPECT_FALSE(parseSoundKind("Click", kind));
}

TEST(SoundSynthTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    SoundRecipe recipe;
    recipe.kind = SoundKind::Splat;
    const auto a = synthesize("a", recipe);
    const auto b = synthesize("b", recipe);
    EXPECT_EQ(a->samples(), b->samples());
    recipe.seed = 2;
    EXPECT_NE(synthesize("c", recipe)->samples(), a->samples());
}

TEST(SoundSynthTest, MusicLastsWholeMelodiesSoItLoopsCleanly) {
    SoundRecipe recipe;
    recipe.kind = SoundKind::Music;
    recipe.notes = {0, 4, 7, 12, 7, 4, 0, -5};
    recipe.tempo = 120.0; // an eighth is 0.25 s, the melody 2 s
    recipe.seconds = 5.0;
    const auto clip = synthesize("bgm", recipe);
    // Eight notes of 0.25 s make a 2 s melody, and the 5 s asked for is rounded up to three of
    // them, 6 s.
    EXPECT_NEAR(clip->length(), 6.0, 0.001);
    EXPECT_EQ(clip->samples().size() % (8 * static_cast<std::size_t>(0.25 * kSynthRate)), 0u);
    EXPECT_EQ(clip->samples().front(), 0.0f);
    EXPECT_NEAR(clip->samples().back(), 0.0f, 0.01f);
}

// The bass plays the first note of each pair of eighths, so a melody of an odd count of notes has its bass shifted
// the second time round: the tune repeats after two melodies, not one.
TEST(SoundSynthTest, MusicOfAnOddCountOfNotesRepeatsAfterTwoMelodies) {
    SoundRecipe recipe;
    recipe.kind = SoundKind::Music;
    recipe.notes = {0, 4, 7};
    recipe.tempo = 120.0;
    recipe.seconds = 4.0;
    const auto clip = synthesize("bgm", recipe);
    const auto& samples = clip->samples();
    const std::size_t melody = 3 * static_cast<std::size_t>(0.25 * kSynthRate);
    ASSERT_GE(samples.size(), 2 * melody + 100);
    const auto from = [&](std::size_t start) {
        return std::vector<float>(samples.begin() + static_cast<long>(start),
                                  samples.begin() + static_cast<long>(start + 100));
    };
    const std::size_t at = melody / 3 + 500; // inside the second eighth, whose bass is the first note's
    // Counting from 0, eighth 1 lies in the pair 0-1, with note 0 in the bass. One melody later it
    // is eighth 4, in the pair 4-5, whose bass is note 4; two melodies later it is eighth 7, in
    // the pair 6-7, whose bass is note 0 again.
    EXPECT_NE(from(at + melody), from(at));
    EXPECT_EQ(from(at + 2 * melody), from(at));
}

// A clip made on first use has the eager clip's length before any sample is made, and the very same samples after.
TEST(SoundSynthTest, AClipMadeOnFirstUseMatchesTheEagerClipSampleForSample) {
    struct Case {
        const char* kind;
        double seconds;
        std::vector<int> notes;
    };
    const std::vector<Case> cases = {
        {"click", 0.2, {}}, {"pop", 0.3, {}},      {"squeak", 0.18, {}}, {"splat", 0.25, {}},
        {"whoosh", 0.4, {}}, {"tick", 0.005, {}}, {"thud", 0.3, {}},    {"buzz", 0.5, {}},
        {"chime", 0.6, {0, 4, 7}}, {"music", 2.5, {0, 4, 7}}, {"music", 3.0, {}},
    };
    for (const Case& c : cases) {
        SoundRecipe recipe;
        ASSERT_TRUE(parseSoundKind(c.kind, recipe.kind)) << c.kind;
        recipe.seconds = c.seconds;
        recipe.notes = c.notes;
        // Both clips get the same seed, so kinds that use noise can be compared too.
        recipe.seed = 7;
        const auto eager = synthesize("eager", recipe);
        const auto lazy = synthesizeOnFirstUse("lazy", recipe);
        EXPECT_TRUE(eager->samplesMade());
        // This check must come before samples() is called on the lazy clip, and so must the one on
        // its length.
        EXPECT_FALSE(lazy->samplesMade()) << c.kind;
        EXPECT_EQ(lazy->length(), eager->length()) << c.kind;
        EXPECT_EQ(lazy->frequency(), eager->frequency()) << c.kind;
        EXPECT_EQ(lazy->samples(), eager->samples()) << c.kind << " " << c.seconds;
        EXPECT_TRUE(lazy->samplesMade());
    }
}

TEST(SoundBankTest, BadRecipesAreNamedWithTheirFieldAndTheRestIsRead) {
    // One good recipe stands among six bad ones; for instance, 500 seconds is too long and 1.5 is
    // not a whole note number. Each bad entry adds one error and leaves the good one readable.
    const SoundBank bank = SoundBank::parse(R"({"clips": {
        "ok": {"kind": "pop"},
        "noKind": {"seconds": 1},
        "badKind": {"kind": "bang"},
        "badSeconds": {"kind": "pop", "seconds": "long"},
        "tooLong": {"kind": "pop", "seconds": 500},
        "badNotes": {"kind": "chime", "notes": [0, 1.5]},
        "notObject": 3
    }})");
    EXPECT_EQ(bank.recipes.size(), 1u);
    EXPECT_TRUE(bank.recipes.contains("ok"));
    ASSERT_EQ(bank.errors.size(), 6u);
    const auto has = [&](const std::string& text) {
        return std::any_of(bank.errors.begin(), bank.errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("sound \"noKind\": \"kind\" must be one of"));
    EXPECT_TRUE(has("sound \"badKind\": \"kind\""));
    EXPECT_TRUE(has("sound \"badSeconds\": \"seconds\" must be a number"));
    EXPECT_TRUE(has("sound \"tooLong\": \"seconds\""));
    EXPECT_TRUE(has("sound \"badNotes\": \"notes\""));
    EXPECT_TRUE(has("sound \"notObject\": is not an object"));
    // Text that is not valid JSON is reported as one error and not thrown.
    EXPECT_EQ(SoundBank::parse("[1,").errors.size(), 1u);
}

TEST(SoundBankTest, TheShippedBankReadsCleanlyAndEveryClipLoadsFromTheStoreAsSound) {
    // RR_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
    Resources resources(RR_SOURCE_DIR "/resources");
    const auto text = resources.loadText("Audio/sound_bank");
    ASSERT_TRUE(text);
    const SoundBank bank = SoundBank::parse(*text);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(bank.errors.empty()) << bank.errors.front();
    EXPECT_GE(bank.recipes.size(), 40u);
    Engine engine;
    AssetStore store(engine);
    bank.registerIn(store);
    for (const auto& [name, recipe] : bank.recipes) {
        auto handle = store.loadAsset<AudioClip>(name);
        // Finishes the load on the spot, with no engine step.
        store.completeNow(handle);
        const auto clip = handle.result();
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->samplesMade()) << name << ": loading a clip must not make its samples yet";
        EXPECT_GT(peak(*clip), 0.05f) << name;
    }
}

} // namespace
} // namespace engine
