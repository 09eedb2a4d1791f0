/*
 * Checks the software mix sample by sample: the fixture installs a mixing output in the engine's
 * audio system, plays sources made on demand and renders a few samples at a time. The ramp clips
 * rise steadily, so a value read back tells which sample was played and at what gain. Playback
 * moves on as samples are rendered, so the tests never step the engine. The output's voice count
 * shows whether finished, stopped or destroyed sources have been dropped.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixing.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// The output mixes at the clips' own rate, so one clip sample is one output sample and values can be read exactly.
constexpr int kRate = 1000;

// Sample i holds 0.001 x (i + 1). Counting from 1 keeps the first sample apart from silence; four
// samples give 0.001 to 0.004 and last 0.004 s.
std::shared_ptr<AudioClip> ramp(std::string name, std::size_t count) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = 0.001f * static_cast<float>(i + 1);
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<double>(count) / kRate, std::move(samples), kRate);
}

class AudioMixingTest : public ::testing::Test {
protected:
    AudioMixingTest() {
        auto made = std::make_unique<MixingAudioOutput>(kRate);
        // The raw pointer must be taken before the move hands the output over to the system; the
        // tests use it for rendering and counting voices.
        output = made.get();
        system().setOutput(std::move(made));
    }
    AudioSystem& system() { return AudioSystem::of(engine); }
    AudioSource& makeSource(std::shared_ptr<AudioClip> clip) {
        GameObject& object = engine.createObject("speaker");
        auto& source = object.addComponent<AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(std::move(clip));
        return source;
    }
    std::vector<float> render(std::size_t count) {
        // Filled with 9 so that a sample the mixer fails to write shows up, as silence must be
        // written as 0.
        std::vector<float> out(count, 9.0f);
        output->render(out, system());
        return out;
    }

    Engine engine;
    MixingAudioOutput* output = nullptr;
};

TEST_F(AudioMixingTest, PlaysTheClipsSamplesAtTheSourcesVolumeAndEndsWithTheClip) {
    AudioSource& source = makeSource(ramp("r", 4));
    source.setVolume(0.5f);
    source.play();
    const auto out = render(6);
    EXPECT_FLOAT_EQ(out[0], 0.0005f);
    EXPECT_FLOAT_EQ(out[3], 0.002f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FLOAT_EQ(out[5], 0.0f);
    EXPECT_EQ(output->voiceCount(), 0u);
}

// A clip whose samples are made on first use plays like one made up front: the first mix makes them.
TEST_F(AudioMixingTest, AClipWithDeferredSamplesIsMadeWhenFirstMixedAndPlaysTheSame) {
    int made = 0;
    auto clip = std::make_shared<AudioClip>("deferred", 0.003, AudioClip::SampleMaker([&made] {
                                                ++made;
                                                return std::vector<float>{0.25f, 0.5f, 0.75f};
                                            }),
                                            kRate);
    AudioSource& source = makeSource(clip);
    source.play();
    EXPECT_EQ(made, 0);
    const auto out = render(4);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f}));
    source.play();
    render(4);
    EXPECT_EQ(made, 1);
}

TEST_F(AudioMixingTest, LoopingWrapsAndPitchStepsFaster) {
    struct Case {
        bool loop;
        float pitch;
        std::vector<float> expected;
    };
    // With a clip of three samples, looping reads indices 0, 1, 2, 0, 1. Pitch 2 reads 0 and 2,
    // and the next index, 4, lies past the end, so the rest is silence.
    for (const Case& c : {Case{true, 1.0f, {0.001f, 0.002f, 0.003f, 0.001f, 0.002f}},
                          Case{false, 2.0f, {0.001f, 0.003f, 0.0f, 0.0f, 0.0f}}}) {
        AudioSource& source = makeSource(ramp("r", 3));
        source.setLoop(c.loop);
        source.setPitch(c.pitch);
        source.play();
        const auto out = render(5);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i], c.expected[i], 1e-7) << "loop " << c.loop << " sample " << i;
        }
        // The looping source would otherwise keep sounding into the next case's render.
        source.stop();
    }
}

TEST_F(AudioMixingTest, TheGlobalPauseGivesSilenceAndHoldsThePlace) {
    AudioSource& source = makeSource(ramp("r", 10));
    source.play();
    render(2);
    system().setPaused(true);
    const auto paused = render(3);
    EXPECT_EQ(std::accumulate(paused.begin(), paused.end(), 0.0f), 0.0f);
    system().setPaused(false);
    // Two samples went by before the pause and none during it, so the third one, 0.003, comes
    // next.
    EXPECT_FLOAT_EQ(render(1)[0], 0.003f);
}

TEST_F(AudioMixingTest, APausedSourceHoldsAndAStoppedOrDestroyedOneIsDropped) {
    AudioSource& held = makeSource(ramp("a", 10));
    held.play();
    held.pause();
    EXPECT_FLOAT_EQ(render(1)[0], 0.0f);
    held.unPause();
    EXPECT_FLOAT_EQ(render(1)[0], 0.001f);
    held.stop();
    EXPECT_EQ(output->voiceCount(), 0u);

    AudioSource& gone = makeSource(ramp("b", 10));
    gone.play();
    engine.destroyImmediate(gone.gameObject());
    EXPECT_FLOAT_EQ(render(1)[0], 0.0f);
    EXPECT_EQ(output->voiceCount(), 0u);
}

TEST_F(AudioMixingTest, OneShotsMixBesideTheOwnClipWithTheirScale) {
    AudioSource& source = makeSource(ramp("own", 10));
    source.play();
    source.playOneShot(ramp("shot", 2), 0.5f);
    const auto out = render(3);
    EXPECT_NEAR(out[0], 0.001f + 0.0005f, 1e-7);
    // The shot's second sample is 0.002 at scale 0.5, so 0.001 is added to the own clip's 0.002;
    // by the third sample the shot is over.
    EXPECT_NEAR(out[1], 0.002f + 0.001f, 1e-7);
    EXPECT_NEAR(out[2], 0.003f, 1e-7);
    // Playing the own clip again restarts it and leaves nothing else behind.
    source.play();
    EXPECT_FLOAT_EQ(render(1)[0], 0.001f);
    EXPECT_EQ(output->voiceCount(), 1u);
}

TEST_F(AudioMixingTest, ARoutedGroupPlaysAtItsMixersDecibelGain) {
    auto mixer = std::make_shared<AudioMixer>("Music");
    mixer->exposeParameter("Volume", AudioMixer::linearToDecibels(0.5f));
    system().routeGroup("music", mixer);
    AudioSource& music = makeSource(ramp("m", 10));
    music.setOutputGroup("music");
    music.play();
    EXPECT_NEAR(render(1)[0], 0.0005f, 1e-7);
    // Changed while the clip plays: the new gain must reach a voice that has already started.
    mixer->setFloat("Volume", AudioMixer::kSilentDecibels);
    EXPECT_FLOAT_EQ(render(1)[0], 0.0f);
    // A group routed nowhere plays at full gain.
    EXPECT_FLOAT_EQ(system().groupGain("sfx"), 1.0f);
}

TEST_F(AudioMixingTest, TheMixIsClampedToFullScale) {
    std::vector<float> loud(4, 0.8f);
    for (int i = 0; i < 2; ++i) {
        makeSource(std::make_shared<AudioClip>("loud", 4.0 / kRate, loud, kRate)).play();
    }
    // Two voices at 0.8 add up to 1.6, which is cut to 1.
    EXPECT_FLOAT_EQ(render(1)[0], 1.0f);
}

} // namespace
} // namespace engine
