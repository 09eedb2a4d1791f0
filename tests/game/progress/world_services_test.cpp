#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "framework/assets/game_assets.h"
#include "framework/soundpool/audio_pool.h"
#include "framework/soundpool/sound_pool_data.h"
#include "game/progress/audio_controller_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/world/cutscene_services.h"
#include "game/world/preloader.h"
#include "progress_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace game::testing {
namespace {

// Counts the hide and show calls, so a test can tell that they balance. The pair that leaves
// raycasts alone is ignored and does not enter the counts.
class CountingUI : public IUIService {
public:
    void HideAllUICache() override { ++hides; }
    void ShowCachedUI() override { ++shows; }
    void HideAllUINotBlockRaycast() override {}
    void ShowCachedUINotBlockRaycast() override {}
    int hides = 0;
    int shows = 0;
};

// Keeps the presets in the order they were asked for; the emphasis and constant forms leave no
// trace here.
class CountingVibration : public apptemplate::IVibrationService {
public:
    void PlayPresetType(apptemplate::VibrationPresetType type) override { presets.push_back(type); }
    void PlayEmphasis(float, float) override {}
    void PlayConstant(float, float, float) override {}
    std::vector<apptemplate::VibrationPresetType> presets;
};

class Cutscenes : public ProgressFixture {
protected:
    // Registers a cut-scene of 3 seconds under the one name these tests can load. The member
    // initialisers have already run at this point, so the store exists.
    Cutscenes() { AddCutsceneTemplate(*store, "Cutscene_01", 3.0); }

    // Members are built in the order they are declared. The cut-scene service takes the store, the
    // interface and the vibration, so it has to stay below them.
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<CountingUI> ui = std::make_shared<CountingUI>();
    std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
    std::shared_ptr<CutsceneServices> cutscenes =
        std::make_shared<CutsceneServices>(std::make_shared<framework::GameAssets>(store), ui, bus, vibration);
};

TEST_F(Cutscenes, ACutscenePlaysWithTheInterfaceHiddenAndItsEndRestoresEverythingOnce) {
    Heard<OpenCutscene> opened(bus);
    Heard<HideCutScene> hidden(bus);
    Heard<OnEnableCulling> culling(bus);
    int completed = 0;
    int played = 0;
    // The returned task is not awaited: it is let go, and the engine runs that follow carry it
    // forward.
    cutscenes
        ->PlayCutSceneByName(
            "Cutscene_01", [&] { ++completed; }, [&] { ++played; })
        .forget();
    engine.runSeconds(0.5);
    EXPECT_NE(cutscenes->CurrentCutscene(), nullptr);
    EXPECT_EQ(opened.count(), 1u);
    EXPECT_EQ(ui->hides, 1);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(vibration->presets, (std::vector{apptemplate::VibrationPresetType::SoftImpact}));
    EXPECT_FALSE(cutscenes->CanShowPopup());
    EXPECT_EQ(completed, 0);
    // Brings the total to 3.5 s, past the 3 s length, so the cut-scene ends by itself. The extra
    // second further down shows that its completion does not run again.
    engine.runSeconds(3.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ui->shows, 1);
    EXPECT_EQ(hidden.count(), 1u);
    ASSERT_EQ(culling.count(), 1u);
    EXPECT_EQ(culling.seen[0].Position, CullingPosition::RatHouse);
    EXPECT_TRUE(cutscenes->CanShowPopup());
    EXPECT_EQ(cutscenes->CurrentCutscene(), nullptr);
    engine.runSeconds(1.0);
    EXPECT_EQ(completed, 1);
}

// Two skips in a row must count as one end, and so must the natural end at 3 s, which the
// following 4 s would reach if the cut-scene were still alive.
TEST_F(Cutscenes, SkippingRunsTheCallersCompletionExactlyOnce) {
    int completed = 0;
    cutscenes
        ->PlayCutSceneByName(
            "Cutscene_01", [&] { ++completed; }, nullptr)
        .forget();
    engine.runSeconds(0.2);
    auto* helper = cutscenes->CurrentCutscene()->getComponent<CutsceneComponentHelper>();
    ASSERT_NE(helper, nullptr);
    helper->Skip();
    helper->Skip();
    engine.runSeconds(4.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ui->shows, 1);
}

// No template has this name. The completion still has to run, or a caller waiting for it would be
// stuck; the interface was never hidden, so it must not be shown either.
TEST_F(Cutscenes, ACutsceneThatCannotLoadCompletesAtOnceSoItsWaiterGoesOn) {
    int completed = 0;
    cutscenes
        ->PlayCutSceneByName(
            "Cutscene_99", [&] { ++completed; }, nullptr)
        .forget();
    engine.runSeconds(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ui->hides, 0);
    EXPECT_EQ(ui->shows, 0);
    EXPECT_TRUE(cutscenes->CanShowPopup());
    const auto errors = log.messages(engine::LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.rfind("Cut-scene Cutscene_99 failed to load", 0) == 0;
    }));
}

TEST_F(Cutscenes, ASecondCutsceneEndsTheRunningOneFirst) {
    int first = 0;
    int second = 0;
    cutscenes
        ->PlayCutSceneByName(
            "Cutscene_01", [&] { ++first; }, nullptr)
        .forget();
    engine.runSeconds(0.5);
    // Both cut-scenes have the same name, so a weak handle to the first object is what tells them
    // apart: it turns false once that object is destroyed.
    engine::Weak<engine::GameObject> running(cutscenes->CurrentCutscene());
    cutscenes
        ->PlayCutSceneByName(
            "Cutscene_01", [&] { ++second; }, nullptr)
        .forget();
    engine.runSeconds(0.5);
    // Only 1 s of the first cut-scene's 3 s has passed, so this completion comes from being
    // replaced and not from its own end.
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(running);
    EXPECT_NE(cutscenes->CurrentCutscene(), nullptr);
    engine.runSeconds(3.0);
    EXPECT_EQ(second, 1);
    // The balance is what matters here, not the number of calls: one hide too many would leave the
    // interface hidden.
    EXPECT_EQ(ui->hides, ui->shows);
}

TEST(RatProgression, AnswersReadTheChildsRowsAtItsSavedLevel) {
    auto bus = std::shared_ptr<framework::SignalBus>(); // the look-ups fire nothing
    auto gameData = std::make_shared<GameData>();
    auto local = std::make_shared<LocalDataHandleService>(bus, gameData, std::make_shared<UserLocalData>(),
                                                          std::make_shared<TutorialData>());
    auto table = Shipped<RatChildBlueprint>();
    RatProgressionService rats(local, table);
    EXPECT_EQ(rats.GetMaxLevel(2), 15);
    // A child id without rows gives a maximum of 0 and no exception.
    EXPECT_EQ(rats.GetMaxLevel(7), 0);
    local->GetRatDataById(2)->Level = 4;
    const RatChildRecord* level5 = nullptr;
    const RatChildRecord* level4 = nullptr;
    // Picks out the rows for levels 4 and 5 of child 2. The pointers stay valid because the table
    // is not changed afterwards.
    for (const auto& [id, row] : *table) {
        if (row.RatId == 2 && row.Level == 5) {
            level5 = &row;
        }
        if (row.RatId == 2 && row.Level == 4) {
            level4 = &row;
        }
    }
    ASSERT_TRUE(level5 && level4);
    // At saved level 4 the threshold still to reach comes from the level 5 row, while previous
    // experience, reward and scale come from the level 4 row.
    EXPECT_EQ(rats.GetExpToLevelUp(2), level5->ExpToLevelUp);
    EXPECT_EQ(rats.GetPreviousExp(2), level4->ExpToLevelUp);
    EXPECT_EQ(rats.GetRewardCoin(2), level4->RewardCoin);
    EXPECT_FLOAT_EQ(rats.GetScaleValue(2), level4->ScaleValue);
    EXPECT_EQ(rats.GetChildRecord(2).Id, level4->Id);
    local->GetRatDataById(2)->Level = 15;
    // Level 15 is the top, so there is no row for level 16 and the look-up throws. A caller has to
    // compare with the maximum level before asking.
    EXPECT_THROW(rats.GetExpToLevelUp(2), std::out_of_range);
    EXPECT_EQ(rats.GetExpToLevelUp(3), table->GetDataById(32).ExpToLevelUp); // a new child starts at level 1
}

class Audio : public ProgressFixture {
protected:
    // Fills the pool of this test's engine from the shipped JSON. The runtime is given the same
    // engine, so a service built on it works with the pool filled here.
    Audio() {
        runtime->engine = &engine;
        std::ifstream file(RR_SOURCE_DIR "/resources/Audio/sound_pool.json");
        std::stringstream text;
        text << file.rdbuf();
        framework::FillAudioPool(framework::AudioPool::Instant(engine), framework::SoundPoolData::Parse(text.str()),
                                 nullptr);
    }
    float decibels(const std::shared_ptr<engine::AudioMixer>& mixer) {
        // Starts at 1 because 0 dB is one of the expected answers: a parameter that could not be
        // read would otherwise look like full volume.
        float value = 1.0f;
        EXPECT_TRUE(mixer->getFloat("Volume", value));
        return value;
    }
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
};

TEST_F(Audio, TheShippedSoundPoolFillsBothListsAndBothMixers) {
    auto& pool = framework::AudioPool::Instant(engine);
    ASSERT_NE(pool.bgmMixer, nullptr);
    ASSERT_NE(pool.soundMixer, nullptr);
    EXPECT_NE(pool.GetSFX("SFX_AchievementComplete"), nullptr);
    EXPECT_NE(pool.GetBGM("BGM_Restaurant"), nullptr);
    // Music and effects are separate lists, so a music name asked for among the effects gives
    // null.
    EXPECT_EQ(pool.GetSFX("BGM_Restaurant"), nullptr);
    auto* music = pool.GetBGM("BGM_Restaurant")->gameObject().getComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(pool.GetSFX("SFX_Explode")->eVibrateType, framework::EVibrateType::High);
}

TEST_F(Audio, TheMixersFollowTheSavedVolumesInDecibels) {
    // The volumes are set before the service exists, so Initialize has to apply what is already
    // saved. The later changes are made with no further call to the service, which must follow
    // them by itself.
    localData->SetMusicVolume(0.5f);
    localData->SetSoundVolume(0.0f);
    AudioControllerService audio(bus, localData, runtime);
    audio.Initialize();
    auto& pool = framework::AudioPool::Instant(engine);
    // Decibels are 20 x log10(volume): 0.5 gives -6.02, 1 gives 0 and 0.1 gives -20. Volume 0 has
    // no finite logarithm, so the mixer's silent value stands in for it.
    EXPECT_NEAR(decibels(pool.bgmMixer), -6.0206f, 1e-3f);
    EXPECT_EQ(decibels(pool.soundMixer), engine::AudioMixer::kSilentDecibels);
    localData->SetSoundVolume(1.0f);
    EXPECT_NEAR(decibels(pool.soundMixer), 0.0f, 1e-6f);
    localData->SetMusicVolume(0.1f);
    EXPECT_NEAR(decibels(pool.bgmMixer), -20.0f, 1e-4f);

    // What is heard: every source of a list plays through its mixer's group.
    auto& system = engine::AudioSystem::of(engine);
    const auto gainOf = [&](framework::AudioSourceController* sound) {
        return system.groupGain(sound->gameObject().getComponent<engine::AudioSource>()->outputGroup());
    };
    EXPECT_NEAR(gainOf(pool.GetBGM("BGM_Restaurant")), 0.1f, 1e-5f);
    EXPECT_NEAR(gainOf(pool.GetSFX("SFX_Coin")), 1.0f, 1e-5f);
}

TEST(SoundPoolData, MalformedPoolsFailWithAReason) {
    // An unclosed list, a list at the top, an object where a list belongs, an entry without a
    // name, one with an empty name, a vibration value out of range and a mixer that is not text.
    for (const char* bad : {"[", "[]", R"({"sfx":{}})", R"({"sfx":[{"clips":[]}]})", R"({"sfx":[{"name":""}]})",
                            R"({"bgm":[{"name":"x","vibrate":9}]})", R"({"musicMixer":3})"}) {
        EXPECT_THROW(framework::SoundPoolData::Parse(bad), std::runtime_error) << bad;
    }
}

TEST_F(ProgressFixture, PreloaderAsksForEffectsWallsAndTheFixedKeysInOrder) {
    auto& object = engine.createObject("Preloader");
    auto& preloader = object.addComponent<Preloader>();
    auto store = std::make_shared<engine::AssetStore>(engine);
    preloader.Inject(Shipped<SpecialReactionBlueprint>(), Shipped<WallBlueprint>(),
                     std::make_shared<framework::GameAssets>(store));
    const auto keys = preloader.Keys();
    // Guards the iterators below, since end minus 7 would lie before the beginning of a shorter
    // list. Counting from the end keeps the checks independent of how many effect keys come first:
    // the last 3 are constant and the 4 before them are walls.
    ASSERT_GE(keys.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"AchievementItemView", "DecorElement", "Cutscene_01"}));
    EXPECT_EQ(
        std::vector<std::string>(keys.end() - 7, keys.end() - 3),
        (std::vector<std::string>{"Wall_PlainPlaster", "Wall_CheeseTiles", "Wall_FlowerPaper", "Wall_BrickWall"}));
    // The test put nothing into this store, so the step shows that assets which cannot be found do
    // not make the preloader throw.
    EXPECT_NO_THROW(engine.step());
}

} // namespace
} // namespace game::testing
