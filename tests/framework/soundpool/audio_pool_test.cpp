/*
 * Checks pooled sound playback in an engine that is stepped by hand, 0.1 s a frame in the fixture.
 * The fixture puts sound templates under an inactive parent and lists them by name in the pool;
 * tests ask the pool for copies, run frames, and look at where a copy sits in the scene and how
 * many are parked. A finished or recycled copy goes back under the pool object and waits for the
 * next request. The tests of the physics wait, the random pick and the singleton build their own
 * engines.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/soundpool/audio_pool.h"
#include "framework/soundpool/wait_pool.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::GameObject;
using engine::LogLevel;

class AudioPoolTest : public ::testing::Test {
protected:
    AudioPoolTest() {
        engine.setFrameDelta(0.1);
        // A child of an inactive object is inactive in the hierarchy, so the music templates,
        // which play on awake, stay silent.
        templates.setActive(false);
        // The pool object stays inactive until its lists are filled, so the component is activated
        // with every sound in place.
        poolObject.setActive(false);
        pool = &poolObject.addComponent<AudioPool>();
        pool->SFX.push_back({"hit", engine::Weak<AudioSourceController>(makeTemplate("hit", 1.0))});
        pool->BGM.push_back({"song", engine::Weak<AudioSourceController>(makeTemplate("song", 30.0, true))});
        pool->BGM.push_back({"theme", engine::Weak<AudioSourceController>(makeTemplate("theme", 30.0, true))});
        poolObject.setActive(true);
        engine.step();
    }
    // Builds a template with one silent clip of the given length in seconds. Music also gets the
    // clip set on its source, because it starts by the source playing on awake; an effect keeps
    // its clip in arrClips alone. The returned pointer does not own the controller, which belongs
    // to the engine's object.
    AudioSourceController* makeTemplate(const std::string& name, double length, bool music = false) {
        GameObject& object = engine.createObject(name, &templates);
        auto& source = object.addComponent<engine::AudioSource>();
        source.setPlayOnAwake(music);
        source.setLoop(music);
        auto& controller = object.addComponent<AudioSourceController>();
        controller.arrClips.push_back(engine::AudioClip::silent(name, length));
        if (music) {
            source.setClip(controller.arrClips.front());
        }
        return &controller;
    }

    engine::LogCapture log;
    // The members below are made from this object, so it must come before them. After this
    // declaration engine:: still names the namespace, since lookup before :: ignores variables.
    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    GameObject& templates = engine.createObject("templates");
    GameObject& poolObject = engine.createObject("AudioPool");
    GameObject& player = engine.createObject("player");
    AudioPool* pool = nullptr;
};

TEST_F(AudioPoolTest, OneShotsMakeCopiesThatParkAfterTheirClipAndAreReusedOldestFirst) {
    auto* a = pool->PlaySoundOneShot("hit", player.transform());
    auto* b = pool->PlaySoundOneShot("hit", player.transform());
    auto* c = pool->PlaySoundOneShot("hit", player.transform());
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(&a->gameObject().parent()->transform(), &player.transform());
    EXPECT_EQ(pool->CurrentSFX.get(), c);

    // Twelve frames are 1.2 s, enough for the 1.0 s clip to end and all three copies to park.
    engine.runFrames(12);
    EXPECT_EQ(pool->ParkedCount("hit"), 3u);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().parent(), &poolObject);

    // The copies parked in the order a, b, c and are handed out first in, first out.
    EXPECT_EQ(pool->PlaySoundOneShot("hit", player.transform()), a);
    EXPECT_EQ(pool->PlaySoundOneShot("hit", player.transform()), b);
}

TEST_F(AudioPoolTest, AnUnlistedSoundIsLoggedAndGivesNothing) {
    EXPECT_EQ(pool->PlaySoundOneShot("nope", player.transform()), nullptr);
    EXPECT_EQ(pool->SetSound("nope", player.transform()), nullptr);
    pool->PlayBackgroundMusic("nope");
    EXPECT_TRUE(log.contains(LogLevel::Error, "The sound nope is not in the sound list"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "The music nope is not in the music list"));
    // No special sound was started in this test, so both calls must cope with having no current
    // one.
    pool->StopSpecialSound();
    pool->RecycleCurrentSpecialSound();
}

TEST_F(AudioPoolTest, BackgroundMusicOfTheCurrentNameIsANoOpEvenAfterStopping) {
    pool->PlayBackgroundMusic("song");
    AudioSourceController* song = pool->CurrentBGM.get();
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->AudioSource()->isPlaying()) << "music plays because its source plays when activated";
    // Stopping keeps "song" as the current music, so the next request for it matches and changes
    // nothing. Only another name, such as "theme" below, starts music again.
    pool->StopBackgroundMusic();
    EXPECT_FALSE(song->AudioSource()->isPlaying());
    pool->PlayBackgroundMusic("song");
    EXPECT_EQ(pool->CurrentBGM.get(), song);
    EXPECT_FALSE(song->gameObject().activeSelf());

    pool->PlayBackgroundMusic("theme");
    EXPECT_EQ(pool->currentBGMName, "theme");
    EXPECT_TRUE(pool->CurrentBGM->AudioSource()->isPlaying());
}

TEST_F(AudioPoolTest, MuteBgmRestoresFullVolumeAfterRealTimeEvenWithTimeStopped) {
    pool->PlayBackgroundMusic("song");
    engine::AudioSource* music = pool->CurrentBGM->AudioSource();
    pool->PlaySoundMuteBGM("hit", 2.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    engine.setTimeScale(0.0f);
    // With the time scale at 0 only real time moves on. 19 frames make 1.9 s, just short of the 2
    // s mute, and two more make 2.1 s; neither check falls on the exact boundary.
    engine.runFrames(19);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(AudioPoolTest, RecyclingAParkedCopyRunsOnRecycleButQueuesItOnce) {
    auto* sound = pool->SetSound("hit", player.transform());
    int recycled = 0;
    sound->OnRecycle = [&] { ++recycled; };
    sound->Recycle();
    // The copy is already parked here. Its callback runs again, but a second queue entry would let
    // two later requests receive the same copy.
    sound->Recycle();
    EXPECT_EQ(recycled, 2);
    EXPECT_EQ(pool->ParkedCount("hit"), 1u);
}

TEST_F(AudioPoolTest, TheComponentFormPlacesUnderTheParentAtTheWorldPosition) {
    auto* prefab = pool->GetSFX("hit");
    // Moving the parent away from the origin tells world from local coordinates: if the spawn
    // position were taken as local, the copy would end up at x = 11 instead of 1.
    player.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    AudioSourceController* copy = pool->SpawnObject(*prefab, engine::Vector3{1.0f, 2.0f, 3.0f}, &player);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().parent(), &player);
    EXPECT_TRUE(copy->gameObject().activeInHierarchy());
    EXPECT_EQ(copy->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(copy->IsAvailable());
}

TEST(WaitPoolTest, ThePhysicsStepWaitGoesOnOnlyAfterAStep) {
    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    engine.setFrameDelta(0.01); // two frames to one physics step
    bool resumed = false;
    // The coroutine reads its captures through this lambda object, so the lambda must stay alive
    // for as long as a task made from it can resume.
    auto routine = [&]() -> engine::Task<void> {
        co_await WaitPool::WaitFixedUpdate(engine);
        resumed = true;
    };
    engine.step(); // the accumulator now holds half a step
    auto task = routine();
    EXPECT_FALSE(resumed);
    engine.step(); // the step runs in this frame, before its continuations
    EXPECT_TRUE(resumed);

    resumed = false;
    // At time scale 0 the frames add nothing towards a physics step, so ten of them leave the task
    // waiting. Afterwards two frames of 0.01 s fill one step and release it.
    engine.setTimeScale(0.0f);
    auto stopped = routine();
    engine.runFrames(10);
    EXPECT_FALSE(resumed);
    engine.setTimeScale(1.0f);
    engine.runFrames(2);
    EXPECT_TRUE(resumed);
}

TEST_F(AudioPoolTest, StopWithCurveFadesOverASecondBeforeParking) {
    auto* sound = pool->SetSound("hit", player.transform());
    // The sound loops so that the end of its 1.0 s clip cannot park it; only the fade can.
    sound->PlayLoop(sound->arrClips.front(), 1.0f);
    sound->Stop(true);
    // Five frames are 0.5 s, about halfway through the fade. Seven more bring it to 1.2 s, past
    // its end.
    engine.runFrames(5);
    EXPECT_GT(sound->AudioSource()->volume(), 0.0f);
    EXPECT_LT(sound->AudioSource()->volume(), 1.0f);
    EXPECT_TRUE(sound->gameObject().activeSelf());
    engine.runFrames(7);
    EXPECT_FALSE(sound->gameObject().activeSelf());
    EXPECT_EQ(pool->ParkedCount("hit"), 1u);
}

TEST_F(AudioPoolTest, VibrationWritesItsLogLine) {
    struct Case {
        EVibrateType type;
        const char* line;
    };
    for (const Case c : {Case{EVibrateType::Low, " -> TryVibrate -> LightImpact"},
                         Case{EVibrateType::Medium, " -> TryVibrate -> MediumImpact"},
                         Case{EVibrateType::High, " -> TryVibrate -> HeavyImpact"}}) {
        auto* sound = pool->SetSound("hit", player.transform());
        sound->eVibrateType = c.type;
        // Clearing the log ties the line found below to this round's play.
        log.clear();
        sound->PlayOneShot();
        EXPECT_TRUE(log.contains(LogLevel::Info, std::string("AudioSourceController hit") + c.line));
        sound->Recycle();
    }
    auto* sound = pool->SetSound("hit", player.transform());
    // A value outside the three named types is refused with an exception instead of being ignored.
    sound->eVibrateType = static_cast<EVibrateType>(7);
    EXPECT_THROW(sound->TryVibrate(), std::out_of_range);
}

TEST(ExtendBehaviourTest, PickRandomAvoidsTheLastPick) {
    engine::LogCapture log;
    engine::Engine engine;
    auto& picker = engine.createObject("picker").addComponent<ExtendBehaviour>();
    // An empty list gives a value-initialised int. The returned 0 looks like a real item of value
    // 0, so only the log tells the two apart.
    EXPECT_EQ(picker.PickRandom(std::vector<int>{}), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "The list cannot be null or empty."));
    EXPECT_EQ(picker.PickRandom(std::vector<int>{5}), 5);
    // 5 was the last pick and is the only item, so nothing is left to choose and the result is
    // again 0, this time with a warning.
    EXPECT_EQ(picker.PickRandom(std::vector<int>{5}), 0);
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "No available items to pick. All items are the same as the last picked."));
    int previous = picker.PickRandom(std::vector<int>{1, 2});
    // Leaving out the last pick leaves one of the two items, so the results must alternate. Twenty
    // rounds make it very unlikely that a picker without this rule would pass by luck.
    for (int i = 0; i < 20; ++i) {
        const int next = picker.PickRandom(std::vector<int>{1, 2});
        EXPECT_NE(next, previous);
        previous = next;
    }
}

TEST(ExtendSingletonTest, InstantFindsOrCreatesAndDuplicatesRemoveThemselves) {
    engine::LogCapture log;
    engine::Engine engine;
    // The engine has no pool yet, so this call creates one and logs both warnings; the later calls
    // must return this same object.
    AudioPool& made = AudioPool::Instant(engine);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "==> Singleton doesnt exist!!! <=="));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "==> Auto create AudioPool !!! <=="));
    EXPECT_EQ(made.gameObject().name(), "Singleton_framework::AudioPool");
    EXPECT_EQ(&AudioPool::Instant(engine), &made);

    GameObject& duplicate = engine.createObject("second");
    // Adding a second pool marks its whole game object for destruction, while the first one stays
    // the instance.
    duplicate.addComponent<AudioPool>();
    EXPECT_TRUE(duplicate.destroyRequested());
    EXPECT_EQ(&AudioPool::Instant(engine), &made);
}

} // namespace
} // namespace framework
