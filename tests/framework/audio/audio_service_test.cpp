/*
 * Runs the audio service against a live engine, pool and sound manager, all resolved from one
 * application scope. A test asks for a clip by name, steps a few frames so that the load can
 * finish, then looks at two things: the source the service reports for that name, and the number
 * of pooled sources still out. Stopping takes effect within the call, so those checks need no
 * frames in between. The last test covers the link from user settings to volumes, which opens with
 * a signal and closes when the scope is disposed.
 */
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/audio/audio_service.h"
#include "framework/audio/audio_templates.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/userdata/user_data_signals.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::AudioSource;
using engine::LogLevel;

class AudioServiceTest : public ::testing::Test {
protected:
    // The template and the clips go into the store before the scope exists, and the scope is
    // started before anything is resolved from it. The clip lengths matter to the tests: "hit"
    // lasts 2 s and "hum" 1 s, which decides how many frames a one-shot keeps its source.
    AudioServiceTest() {
        AddAudioSourceTemplate(*store);
        store->addAudioClip("hit", 2.0);
        store->addAudioClip("hum", 1.0);
        store->addAudioClip("song", 30.0);
        store->addAudioClip("theme", 40.0);
        app = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
            testing::registerKernel(b);
            // The engine is a member of the fixture, so the pointer given to the container has a
            // deleter that does nothing; a normal one would delete an object that was not
            // allocated on its own.
            b.RegisterInstance(std::shared_ptr<engine::Engine>(&engine, [](engine::Engine*) {}));
            b.RegisterInstance(store);
            b.RegisterInstance(soundSetting);
            b.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<ObjectPoolManager>(di::Lifetime::Singleton).AsSelf();
            b.Register<SoundManager>(di::Lifetime::Singleton).AsSelf();
            b.Register<AudioService>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
            b.Register<LogService>(di::Lifetime::Singleton).AsImplementedInterfaces();
            DeclareSignal<UserDataLoadedSignal>(b);
        });
        app->Start();
        audio = app->Resolve<AudioService>();
        pool = app->Resolve<ObjectPoolManager>();
        sounds = app->Resolve<SoundManager>();
    }
    // Disposing in the destructor body lets the services shut down while the engine and the store,
    // both members, still exist.
    ~AudioServiceTest() override { app->Dispose(); }

    int spawned() { return static_cast<int>(spawnedSources().size()); }
    // Counts a source as spawned when the pool says its object is out, since returned sources may
    // still sit in the scene. With no reference held on the source template the list is empty
    // without a search.
    std::vector<engine::GameObject*> spawnedSources() {
        std::vector<engine::GameObject*> list;
        if (auto keyed = store->referenceCount(AudioService::AudioSourceKey); keyed > 0) {
            for (auto* source : engine.scenes().findObjectsOfType<AudioSource>()) {
                if (pool->IsSpawned(source->gameObject())) {
                    list.push_back(&source->gameObject());
                }
            }
        }
        return list;
    }

    // Declared first, so capturing begins before the engine is built and ends after it is
    // destroyed.
    engine::LogCapture log;
    // Must stay above the scheduler scope and the store, whose initialisers use it.
    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<SoundSetting> soundSetting = std::make_shared<SoundSetting>();
    std::shared_ptr<di::Scope> app;
    std::shared_ptr<AudioService> audio;
    std::shared_ptr<ObjectPoolManager> pool;
    std::shared_ptr<SoundManager> sounds;
};

// The 2 s clip has to end between frame 113 (3 + 110) and frame 128 (113 + 15) of running time.
// That fits a step of 1/60 s, where two seconds are 120 frames. The 300 frames at time scale zero
// must not count towards it.
TEST_F(AudioServiceTest, AOneShotReturnsItsSourceAfterItsClipLengthInSceneTime) {
    EXPECT_EQ(AudioService::Instance, audio.get());
    audio->PlaySound("hit");
    engine.runFrames(3);
    ASSERT_EQ(spawned(), 1);
    EXPECT_NE(audio->SourceOf("hit"), nullptr);

    engine.setTimeScale(0.0f);
    engine.runFrames(300);
    EXPECT_EQ(spawned(), 1) << "a stopped time scale holds the wait";
    engine.setTimeScale(1.0f);
    engine.runFrames(110);
    EXPECT_EQ(spawned(), 1);
    engine.runFrames(15);
    EXPECT_EQ(spawned(), 0);
    EXPECT_EQ(audio->SourceOf("hit"), nullptr);
}

TEST_F(AudioServiceTest, ALoopPlayedTwiceWarnsKeepsTheFirstAndReturnsTheExtraSource) {
    audio->PlaySound("hum", true);
    engine.runFrames(3);
    AudioSource* first = audio->SourceOf("hum");
    ASSERT_NE(first, nullptr);
    // The second request needs its own frames before the checks, because the warning and the
    // return of the surplus source are looked for only after them.
    audio->PlaySound("hum", true);
    engine.runFrames(3);
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "You already played  looping - hum!!!!, do you want to play it again?"));
    EXPECT_EQ(audio->SourceOf("hum"), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(spawned(), 1);

    audio->StopSound("hum");
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(spawned(), 0);
}

// Loop and one-shot share the name "hum". When the one-shot's second is over, its clean-up must
// not remove the loop's entry, or the later stop by name would find nothing and leave the loop's
// source spawned.
TEST_F(AudioServiceTest, AOneShotEndingDoesNotDropALoopOfTheSameName) {
    audio->PlaySound("hum", true);
    engine.runFrames(3);
    AudioSource* loop = audio->SourceOf("hum");
    audio->PlaySound("hum");
    engine.runFrames(120);
    EXPECT_EQ(audio->SourceOf("hum"), loop);
    audio->StopSound("hum");
    EXPECT_EQ(spawned(), 0);
}

TEST_F(AudioServiceTest, StopByNameOfANameNeverPlayedWarnsAndChangesNothing) {
    audio->StopAudioByName("ghost");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "You didn't play looping - ghost!!!!, do you want to stop it?"));
    audio->StopSound("ghost");
    EXPECT_EQ(spawned(), 0);
}

// A failed load must end in a logged error without a source being taken from the pool and left
// out.
TEST_F(AudioServiceTest, AnUnknownSoundIsLoggedAndNothingIsSpawned) {
    audio->PlaySound("no_such_sound");
    engine.runFrames(3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unable to load load assets no_such_sound"));
    EXPECT_EQ(spawned(), 0);
}

TEST_F(AudioServiceTest, MusicWithoutAndWithAPlayList) {
    // Without music the time reads -1, which cannot be confused with a position in a clip, and
    // pausing does nothing.
    EXPECT_FLOAT_EQ(audio->GetPlayListTime(), -1.0f);
    audio->PausePlayList();
    EXPECT_FALSE(audio->IsPlayingPlayList());

    audio->PlayPlayList("song");
    engine.runFrames(3);
    AudioSource* first = audio->MusicAudioSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(audio->IsPlayingPlayList());
    audio->SetPlayListTime(5.0f);
    EXPECT_FLOAT_EQ(audio->GetPlayListTime(), 5.0f);

    audio->PlayPlayList("theme");
    EXPECT_EQ(audio->MusicAudioSource(), nullptr) << "the old music stops before the new clip loads";
    EXPECT_FALSE(first->isPlaying());
    engine.runFrames(3);
    ASSERT_NE(audio->MusicAudioSource(), nullptr);
    EXPECT_EQ(audio->MusicAudioSource()->clip()->name(), "theme");
    // One source, not two: the one that played "song" went back to the pool when "theme" was
    // requested.
    EXPECT_EQ(spawned(), 1);

    audio->PauseEverything();
    EXPECT_TRUE(engine::AudioSystem::of(engine).paused());
    audio->ResumeEverything();
    EXPECT_FALSE(engine::AudioSystem::of(engine).paused());
    audio->StopAll();
    EXPECT_EQ(spawned(), 0);
    EXPECT_EQ(audio->MusicAudioSource(), nullptr);
}

// A setting changed before the signal leaves the volume at 1.0. Firing the signal applies the
// current value, 0.3, and from then on changes pass straight through.
TEST_F(AudioServiceTest, VolumesFollowTheSoundSettingOnlyFromUserDataLoaded) {
    soundSetting->MusicValue = 0.3f;
    EXPECT_FLOAT_EQ(sounds->GlobalMusicVolume(), 1.0f);
    app->Resolve<SignalBus>()->Fire<UserDataLoadedSignal>();
    EXPECT_FLOAT_EQ(sounds->GlobalMusicVolume(), 0.3f);
    soundSetting->MusicValue = 0.6f;
    soundSetting->SoundValue = 0.2f;
    EXPECT_FLOAT_EQ(sounds->GlobalMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sounds->GlobalSoundVolume(), 0.2f);
    // Disposal cuts the link, so 0.9 does not arrive and 0.6 stays. The manager can still be read
    // because the fixture holds a pointer to it. The fixture's destructor disposes the scope a
    // second time, so a repeated call has to be harmless.
    app->Dispose();
    soundSetting->MusicValue = 0.9f;
    EXPECT_FLOAT_EQ(sounds->GlobalMusicVolume(), 0.6f);
}

} // namespace
} // namespace framework
