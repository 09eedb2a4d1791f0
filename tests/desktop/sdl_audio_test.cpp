/*
 * Plays sounds through the real SDL output into a file and checks what was heard and when. SetUp
 * points SDL at its disk driver, opens the output and hands it to the audio system. Then run()
 * steps the engine through a script, feeds the mix to the device, waits for the queue to drain,
 * closes the device and returns the samples. The tests turn frames into sample positions, at 60
 * frames and 44100 samples to the second, and look for sound or silence there.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/desktop/sdl_audio_output.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;

// SDL's disk driver writes the device's samples to a file at the pace a sound card would take them, so the file is
// what a player would have heard. Each test runs a script of frames and reads the file back.
class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.path() / "mix.raw";
        // Both variables must be set before the output is made, because SDL reads them when it
        // opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::unique_ptr<engine::SdlAudioOutput> made;
        try {
            made = std::make_unique<engine::SdlAudioOutput>(kRate);
        } catch (const std::exception& e) {
            // A machine where the device cannot be opened skips the test instead of failing it.
            // Skipping in SetUp also keeps the test body from running with a null output.
            GTEST_SKIP() << e.what();
        }
        // The script runs faster than the device plays: let the whole run wait in the queue.
        made->setMaxLatency(60.0);
        // The audio system takes ownership on the next line; this plain pointer is kept so that
        // run() can pump the output and ask for its queue.
        output = made.get();
        system().setOutput(std::move(made));
        GameObject& speaker = engine.createObject("speaker");
        source = &speaker.addComponent<engine::AudioSource>();
        // Nothing may sound until the script asks for it, or the measured onset would be wrong.
        source->setPlayOnAwake(false);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    using GameObject = engine::GameObject;
    engine::AudioSystem& system() { return engine::AudioSystem::of(engine); }

    // Steps `frames` frames, calling the script before each; then waits until the device has played all.
    std::vector<float> run(int frames, const std::function<void(int)>& script) {
        for (int f = 0; f < frames; ++f) {
            script(f);
            engine.step();
            // The pump follows the step, so a sound started by this frame's script is part of this
            // frame's mix. It gets the unscaled frame time.
            output->pump(engine.time().unscaledDeltaTime, system());
        }
        // A device that stops playing ends the wait after 20 seconds instead of hanging the test.
        // The longest script here is 150 frames, or 2.5 seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (output->queuedSeconds() > 0.0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));     // the device's own buffer
        // The old output is destroyed here, before the file is read. `output` points to nothing
        // from now on, so run() can be called only once in a test.
        system().setOutput(std::make_unique<engine::NullAudioOutput>()); // closes the device
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Bytes are read as floats of one channel, so an index divided by kRate is a time in
        // seconds. An incomplete float at the end is dropped.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    // Finds the first sample louder than 0.01 at or after `from`. It returns samples.size() when
    // there is none, which the tests check before they use the result.
    static std::size_t onset(const std::vector<float>& samples, std::size_t from = 0) {
        for (std::size_t i = from; i < samples.size(); ++i) {
            if (std::abs(samples[i]) > 0.01f) {
                return i;
            }
        }
        return samples.size();
    }
    // The bounds are sample positions, given as doubles so that callers can write fractions of
    // kRate; they must not be negative. The end is cut to the recording, and an empty range gives
    // 0, which would pass as silence.
    static float peakIn(const std::vector<float>& samples, double from, double to) {
        float peak = 0.0f;
        const auto end = std::min(samples.size(), static_cast<std::size_t>(to));
        for (auto i = static_cast<std::size_t>(from); i < end; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
        return peak;
    }

    // Members are destroyed in reverse order, so the engine and its audio output are gone before
    // the folder that holds the file.
    engine::TemporaryFolder folder;
    std::filesystem::path file;
    engine::Engine engine;
    engine::SdlAudioOutput* output = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(DiskAudioTest, PlayedSoundsReachTheDeviceAtTheirGameTime) {
    auto blip = engine::AudioClip::tone("blip", 0.1, 880.0);
    const auto samples = run(120, [&](int frame) {
        if (frame == 30 || frame == 90) {
            source->playOneShot(blip);
        }
    });
    const std::size_t first = onset(samples);
    ASSERT_LT(first, samples.size()) << "nothing was heard";
    EXPECT_GE(first, static_cast<std::size_t>(0.5 * kRate)); // 30 silent frames came before it
    // The blip lasts 0.1 s and the next starts 1 s after the first, so the stretch from 0.15 to
    // 0.95 s lies in the gap.
    EXPECT_LT(peakIn(samples, first + 0.15 * kRate, first + 0.95 * kRate), 1e-6f);
    // The search starts 0.2 s on, past the end of the first blip, so that its own tail is not
    // taken for the second.
    const std::size_t second = onset(samples, first + static_cast<std::size_t>(0.2 * kRate));
    ASSERT_LT(second, samples.size()) << "the second sound was not heard";
    // One second of game time apart, within a frame.
    EXPECT_NEAR(static_cast<double>(second - first), 1.0 * kRate, kRate / 60.0 + 64);
}

TEST_F(DiskAudioTest, APausedMixIsSilentAndHalfVolumeHalvesTheAmplitude) {
    source->setClip(engine::AudioClip::tone("hum", 1.0, 440.0)); // amplitude 0.5
    // The clip is 1 s long, but the checks reach to 2.4 s.
    source->setLoop(true);
    // Frames 60 and 90 are 1 s and 1.5 s after the start. The windows below keep at least 0.05 s
    // away from these changes, so a small delay does not mix one phase into the next.
    const auto samples = run(150, [&](int frame) {
        if (frame == 0) {
            source->play();
        } else if (frame == 60) {
            system().setPaused(true);
        } else if (frame == 90) {
            system().setPaused(false);
            source->setVolume(0.5f);
        }
    });
    const double start = static_cast<double>(onset(samples));
    ASSERT_LT(start, static_cast<double>(samples.size()));
    const float full = peakIn(samples, start + 0.1 * kRate, start + 0.9 * kRate);
    EXPECT_NEAR(full, 0.5f, 0.02f);
    EXPECT_LT(peakIn(samples, start + 1.05 * kRate, start + 1.45 * kRate), 1e-6f);
    const float half = peakIn(samples, start + 1.6 * kRate, start + 2.4 * kRate);
    EXPECT_NEAR(half / full, 0.5f, 0.02f);
}

} // namespace
