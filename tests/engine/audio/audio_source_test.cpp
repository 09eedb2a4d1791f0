/*
 * Checks playback time and state as engine frames of 0.1 s pass, using silent clips and an output
 * that counts starts and stops. A playing source moves on with each step, so the number of frames
 * gives the expected time. A separate test covers the mixer's exposed parameters and its
 * conversion between decibels and linear gain.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { engine.setFrameDelta(0.1); }
    AudioSource& makeSource(bool playOnAwake) {
        GameObject& object = engine.createObject("speaker");
        auto& source = object.addComponent<AudioSource>();
        source.setPlayOnAwake(playOnAwake);
        return source;
    }
    Engine engine;
};

TEST_F(AudioSourceTest, StopsAtTheEndOfItsClipOrWrapsWhenLooping) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
        double time;
    };
    // Five frames reach 0.5 s of a 1 s clip. Eleven pass its end, which stops the source and sets
    // its time back to 0, while thirteen with looping reach 1.3 s and wrap to 0.3.
    for (const Case c : {Case{false, 5, true, 0.5}, Case{false, 11, false, 0.0}, Case{true, 13, true, 0.3}}) {
        AudioSource& source = makeSource(false);
        engine.step();
        source.setClip(AudioClip::silent("c", 1.0));
        source.setLoop(c.loop);
        source.play();
        engine.runFrames(c.frames);
        EXPECT_EQ(source.isPlaying(), c.playing) << c.loop << " " << c.frames;
        EXPECT_NEAR(source.time(), c.time, 1e-6) << c.loop << " " << c.frames;
    }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotHoldPlaybackButPausesDo) {
    AudioSource& source = makeSource(false);
    engine.step();
    source.setClip(AudioClip::silent("c", 10.0));
    source.play();
    engine.setTimeScale(0.0f);
    engine.runFrames(2);
    // Two frames still add 0.2 s at time scale 0, as audio runs on unscaled time.
    EXPECT_NEAR(source.time(), 0.2, 1e-6);

    AudioSystem::of(engine).setPaused(true);
    engine.runFrames(3);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
    AudioSystem::of(engine).setPaused(false);
    source.pause();
    engine.runFrames(3);
    EXPECT_FALSE(source.isPlaying());
    source.unPause();
    engine.step();
    // Neither kind of pause added time, so one more frame gives 0.3.
    EXPECT_NEAR(source.time(), 0.3, 1e-6);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryActivationAndDisablingStops) {
    GameObject& object = engine.createObject("music");
    // Switched off before the source is added, so that play on awake waits for the activation
    // below, when the clip is already set.
    object.setActive(false);
    auto& source = object.addComponent<AudioSource>();
    source.setClip(AudioClip::silent("song", 30.0));
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    auto& output = dynamic_cast<NullAudioOutput&>(AudioSystem::of(engine).output());
    EXPECT_EQ(output.starts(), 2);
    EXPECT_EQ(output.stops(), 1);
}

TEST(AudioMixerTest, ExposedParametersOnlyAndDecibelConversion) {
    AudioMixer mixer("Master");
    mixer.exposeParameter("MusicVolume");
    float value = 1.0f;
    EXPECT_TRUE(mixer.setFloat("MusicVolume", -20.0f));
    EXPECT_TRUE(mixer.getFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    EXPECT_FALSE(mixer.setFloat("Other", 0.0f));
    EXPECT_FALSE(mixer.getFloat("Other", value));
    EXPECT_NEAR(AudioMixer::linearToDecibels(0.1f), -20.0f, 1e-4f);
    // The logarithm of 0 is minus infinity, so silence gets a finite floor, and that floor
    // converts back to exactly 0.
    EXPECT_FLOAT_EQ(AudioMixer::linearToDecibels(0.0f), AudioMixer::kSilentDecibels);
    EXPECT_FLOAT_EQ(AudioMixer::decibelsToLinear(AudioMixer::kSilentDecibels), 0.0f);
    EXPECT_NEAR(AudioMixer::decibelsToLinear(-20.0f), 0.1f, 1e-5f);
}

} // namespace
} // namespace engine
