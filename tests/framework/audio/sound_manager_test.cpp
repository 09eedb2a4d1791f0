/*
 * Checks how the sound manager sets the volume of looping sources over time: fades, global
 * volumes, pausing, and moving a source from one use to another. The frame step is fixed at 0.1 s,
 * so a fade's progress can be worked out from the number of frames run. The expected volume is the
 * volume scale times the global volume for that kind of sound, times the share of the fade that
 * has passed.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/audio/sound_manager.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace framework {
namespace {

using engine::AudioSource;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        engine.setFrameDelta(0.1);
        source.setClip(engine::AudioClip::silent("loop", 5.0));
    }
    AudioSource& makeSource(const std::string& name) { return engine.createObject(name).addComponent<AudioSource>(); }

    engine::Engine engine;
    // The manager shares the fixture's engine through a pointer that does not delete it.
    std::shared_ptr<SoundManager> sounds =
        std::make_shared<SoundManager>(std::shared_ptr<engine::Engine>(&engine, [](engine::Engine*) {}));
    // Its initialiser creates an object in the engine, so it has to be declared after it.
    AudioSource& source = makeSource("source");
};

struct FadeCase {
    const char* name;
    bool music;
    float volumeScale;
    float fadeSeconds;
    float globalVolume;
};

// Lets GoogleTest show a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundManagerFade : public SoundManagerTest, public ::testing::WithParamInterface<FadeCase> {
protected:
    // The global volume is set before the loop starts, so the fade heads for the scaled target
    // from its first frame.
    void play(const FadeCase& c) {
        if (c.music) {
            sounds->SetGlobalMusicVolume(c.globalVolume);
            sounds->PlayLoopingMusic(source, c.volumeScale, c.fadeSeconds, false);
        } else {
            sounds->SetGlobalSoundVolume(c.globalVolume);
            sounds->PlayLoopingSound(source, c.volumeScale, c.fadeSeconds);
        }
    }
};

// For SoundOverOneSecond the target is 0.5 * 0.8 = 0.4 over 10 frames: 0 at the start, 0.2 after 5
// frames, 0.4 after 10, and still 0.4 ten frames later.
TEST_P(SoundManagerFade, ALoopRisesLinearlyToItsScaledVolumeAndStaysThere) {
    const FadeCase& c = GetParam();
    const float full = c.volumeScale * c.globalVolume;
    play(c);
    EXPECT_TRUE(source.isPlaying());
    // Returning here also keeps the zero-length cases away from the division by the frame count
    // below.
    if (c.fadeSeconds <= 0.0f) {
        EXPECT_FLOAT_EQ(source.volume(), full) << "no fade: full volume at once";
        return;
    }
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // Adding a half rounds to the nearest frame; a plain cast could lose one if the quotient fell
    // just under a whole number.
    const int frames = static_cast<int>(c.fadeSeconds / 0.1f + 0.5f);
    engine.runFrames(frames / 2);
    EXPECT_NEAR(source.volume(), full * static_cast<float>(frames / 2) / static_cast<float>(frames), 1e-4f);
    engine.runFrames(frames - frames / 2);
    EXPECT_FLOAT_EQ(source.volume(), full);
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(source.volume(), full) << "never overshoots";
}

INSTANTIATE_TEST_SUITE_P(Loops, SoundManagerFade,
                         ::testing::Values(FadeCase{"SoundOverOneSecond", false, 0.5f, 1.0f, 0.8f},
                                           FadeCase{"MusicOverTwoSeconds", true, 1.0f, 2.0f, 0.6f},
                                           FadeCase{"SoundWithoutFade", false, 0.7f, 0.0f, 1.0f},
                                           FadeCase{"MusicWithoutFade", true, 0.4f, 0.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fade runs on unscaled time: four frames at time scale zero still bring it to 0.4. Pausing
// the manager is what holds it, so the 20 paused frames add nothing and six more finish the
// second.
TEST_F(SoundManagerTest, AFadeRunsWhileTimeStandsAndHoldsWhileEverythingIsPaused) {
    engine.setTimeScale(0.0f);
    sounds->PlayLoopingMusic(source, 1.0f, 1.0f, false);
    engine.runFrames(4);
    EXPECT_NEAR(source.volume(), 0.4f, 1e-4f) << "a popup that stops the game does not stop the music coming up";

    sounds->PauseAll();
    engine.runFrames(20);
    EXPECT_NEAR(source.volume(), 0.4f, 1e-4f);
    sounds->ResumeAll();
    engine.runFrames(6);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

// Halfway through, the volume is 0.5 of the fade times 0.5 global, which is 0.25. The change
// neither restarts the fade nor jumps to its end.
TEST_F(SoundManagerTest, AGlobalVolumeChangeDuringAFadeKeepsTheFade) {
    sounds->PlayLoopingSound(source, 1.0f, 1.0f);
    engine.runFrames(5);
    sounds->SetGlobalSoundVolume(0.5f);
    EXPECT_NEAR(source.volume(), 0.25f, 1e-4f);
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

TEST_F(SoundManagerTest, ASourceThatStartsSomethingNewLeavesWhatItPlayedBefore) {
    sounds->PlayLoopingMusic(source, 1.0f, 0.0f, false);
    // The source went back to its pool (which stops it) and came out again for a looping sound.
    source.stop();
    sounds->PlayLoopingSound(source, 1.0f, 0.0f);
    sounds->SetGlobalMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "the music volume no longer reaches it";

    // The same rule from loop to one-shot: stopping the loops must pass this source by, because
    // its earlier entry as a loop is gone.
    AudioSource& other = makeSource("other");
    sounds->PlayLoopingSound(other, 1.0f, 0.0f);
    sounds->PlaySound(engine::AudioClip::silent("blip", 1.0), other);
    sounds->StopAllLoopingSounds();
    EXPECT_EQ(other.oneShotsPlaying(), 1u) << "now a one-shot, not a loop";
    sounds->StopAllNonLoopingSounds();
    EXPECT_EQ(other.oneShotsPlaying(), 0u);
}

} // namespace
} // namespace framework
