/*
 * Runs the user data through whole application launches over a fake preference store, and the
 * settings controller on its own. A Launch wires the container, starts it and then loads on
 * request, so a test can fill the store first, resolve objects before or after loading, and look
 * at what a save flushed. Tests that need a fixed install date replace the static clock
 * PelmoraGameSessionData::Now, which outlives the test, and put the system clock back at the end.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"
#include "framework/app/log_service.h"
#include "framework/di/container_adapter.h"
#include "framework/fake_preference_store.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/sound_setting.h"
#include "template/userdata/register_pelmora_local_data.h"

#include <gtest/gtest.h>

namespace apptemplate {
namespace {

using framework::testing::FakePreferenceStore;
using Family = framework::di::TypeList<framework::SoundSetting, PelmoraUserSettingData, PelmoraGameSessionData>;

// One launch of the application over a preference store.
struct Launch {
    explicit Launch(std::shared_ptr<FakePreferenceStore> store) {
        app = framework::di::Scope::CreateRoot([&](framework::di::ContainerBuilder& b) {
            b.RegisterInstance<engine::PreferenceStore>(store);
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            b.Register<framework::ContainerAdapter>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
            b.Register<framework::LogService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<framework::HandleLocalUserDataServices>(framework::di::Lifetime::Singleton)
                .AsImplementedInterfaces();
            RegisterPelmoraLocalData<Family>(b);
        });
        // Makes this launch's scheduler the current one while Start runs. The scope ends with the
        // constructor, so load has to open its own.
        engine::Scheduler::Scope current(engine.scheduler());
        app->Start();
    }

    void load() {
        engine::Scheduler::Scope current(engine.scheduler());
        auto task = app->Resolve<UserDataManager>()->LoadUserData();
        // Gives the load at most three frames, so a load that hangs fails the assertion below
        // instead of looping forever.
        for (int i = 0; i < 3 && !task.isCompleted(); ++i) {
            engine.step();
        }
        ASSERT_TRUE(task.isCompleted());
        // Rethrows an error from the load, which would otherwise pass unseen because a failed task
        // also counts as completed.
        task.get();
    }

    // Declared before the container, so it is destroyed after it and the services never outlive
    // their engine.
    engine::Engine engine;
    std::shared_ptr<framework::di::Scope> app;
};

TEST(UserDataManager, FirstRunKeepsDefaultsCountsTheOpenAndDatesTheInstall) {
    const auto installed = std::chrono::system_clock::from_time_t(1'700'000'000);
    PelmoraGameSessionData::Now = [=] { return installed; };
    Launch launch(std::make_shared<FakePreferenceStore>());
    launch.load();
    auto session = launch.app->Resolve<PelmoraGameSessionData>();
    // The load itself counts the open, so a first run ends at 1 rather than 0.
    EXPECT_EQ(session->OpenTime, 1);
    EXPECT_EQ(session->FirstInstallTime(), installed);
    EXPECT_EQ(launch.app->Resolve<PelmoraGameSessionDataController>()->FirstInstallDate(), installed);
    EXPECT_TRUE(launch.app->Resolve<PelmoraUserSettingData>()->IsVibrationEnable);
    // The replacement is static and would leak into later tests.
    PelmoraGameSessionData::Now = [] { return std::chrono::system_clock::now(); };
}

TEST(UserDataManager, StoredValuesReachTheInstancesHeldBeforeLoadingAndLaterSavesWriteThem) {
    auto store = std::make_shared<FakePreferenceStore>();
    // Each stored document sits under a key made of LD- and the name of its data class.
    store->values["LD-PelmoraUserSettingData"] =
        std::string(R"({"IsVibrationEnable":false,"IsFlashLightEnable":true})");
    store->values["LD-PelmoraGameSessionData"] =
        std::string(R"({"OpenTime":4,"FirstInstallDateText":"2026-01-02T03:04:05"})");
    store->values["LD-SoundSetting"] =
        std::string(R"({"MasterVolume":{"Value":true},"MuteMusic":{"Value":false},"MuteSound":{"Value":false},)"
                    R"("MusicValue":{"Value":0.25},"SoundValue":{"Value":0.5}})");
    Launch launch(store);
    auto controller = launch.app->Resolve<PelmoraSettingDataController>();
    // Resolved before the load on purpose: loading must fill this object, not put a new one in its
    // place.
    auto heldBefore = launch.app->Resolve<PelmoraUserSettingData>();
    launch.load();

    EXPECT_FALSE(heldBefore->IsVibrationEnable);
    // Compares the pointers, so the controller and the container still share one instance after
    // the load.
    EXPECT_EQ(controller->userSettingData, heldBefore);
    EXPECT_FALSE(controller->IsVibrationOn());
    EXPECT_FLOAT_EQ(controller->MusicValue(), 0.25f);
    // The stored 4 plus this launch.
    EXPECT_EQ(launch.app->Resolve<PelmoraGameSessionData>()->OpenTime, 5);
    // The earlier text form, local time without an offset, reads back as the same local time.
    EXPECT_TRUE(
        launch.app->Resolve<PelmoraGameSessionData>()->FirstInstallDate.ToString().starts_with("2026-01-02T03:04:05"));

    // Turns the stored false into true, which the saved text must show.
    controller->SetVibrationOnOff();
    // Lies above the range, so it is stored as 1.0, the value expected in the saved sound
    // document.
    controller->SetSoundValue(7.0f);
    launch.app->Resolve<framework::IHandleUserDataServices>()->SaveAll();
    // Reads the flushed values rather than the pending ones, so SaveAll must also have flushed the
    // store.
    const auto saved = std::get<std::string>(store->flushed.at("LD-PelmoraUserSettingData"));
    EXPECT_NE(saved.find(R"("IsVibrationEnable":true)"), std::string::npos) << saved;
    const auto sound = std::get<std::string>(store->flushed.at("LD-SoundSetting"));
    EXPECT_NE(sound.find(R"("SoundValue":{"Value":1.0})"), std::string::npos) << sound;
    const auto session = std::get<std::string>(store->flushed.at("LD-PelmoraGameSessionData"));
    EXPECT_NE(session.find(R"("OpenTime":5)"), std::string::npos) << session;
    EXPECT_NE(session.find(R"("FirstInstallDate":"2026-01-02T03:04:05+)"), std::string::npos) << session;
    // Saving moves the date to the newer field, and the older field is no longer written.
    EXPECT_EQ(session.find("FirstInstallDateText"), std::string::npos) << session;
}

// A system clock that counts nanoseconds in 64 bits reaches from September 1677 to April 2262, so
// both dates lie just outside it, one past each end and one in each text form.
TEST(UserDataManager, AStoredInstallDateTheClockCannotHoldStartsTheSessionFromItsDefaultsAndKeepsTheText) {
    const auto installed = std::chrono::system_clock::from_time_t(1'700'000'000);
    PelmoraGameSessionData::Now = [=] { return installed; };
    for (const std::string document : {R"({"OpenTime":9,"FirstInstallDate":"2263-01-01T00:00:00+00:00"})",
                                       R"({"OpenTime":9,"FirstInstallDateText":"1677-01-01T00:00:00"})"}) {
        SCOPED_TRACE(document);
        auto store = std::make_shared<FakePreferenceStore>();
        store->values["LD-PelmoraGameSessionData"] = document;
        Launch launch(store);
        launch.load();
        auto session = launch.app->Resolve<PelmoraGameSessionData>();
        // The document is dropped as a whole: its count of 9 is lost too, and the session starts
        // at 0 and counts this open.
        EXPECT_EQ(session->OpenTime, 1);
        EXPECT_EQ(session->FirstInstallTime(), installed);
        // The text that could not be used is kept unchanged under a second key, so the stored data
        // is not lost.
        EXPECT_EQ(store->getString("LD-PelmoraGameSessionData.unreadable"), document);
    }
    PelmoraGameSessionData::Now = [] { return std::chrono::system_clock::now(); };
}

TEST(PelmoraSettingDataController, SwitchesAndClampedVolumes) {
    auto settings = std::make_shared<PelmoraUserSettingData>();
    auto sound = std::make_shared<framework::SoundSetting>();
    PelmoraSettingDataController controller(settings, sound);
    struct Case {
        float set;
        float stored;
    };
    // One value below the range, one inside it and one above; the last leaves both volumes at 1.0,
    // which the check after the sound switch relies on.
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{1.5f, 1.0f}}) {
        controller.SetMusicValue(c.set);
        controller.SetSoundValue(c.set);
        EXPECT_FLOAT_EQ(controller.MusicValue(), c.stored);
        EXPECT_FLOAT_EQ(controller.SoundValue(), c.stored);
    }
    controller.SetSoundOnOff();
    EXPECT_FALSE(controller.IsSoundOn());
    controller.SetSoundOnOff();
    // Switching the sound off and on again leaves the volume as it was.
    EXPECT_FLOAT_EQ(controller.SoundValue(), 1.0f);
    controller.SetFlashLightOnOff();
    // The flashlight starts switched on, so one switch turns it off.
    EXPECT_FALSE(controller.IsFlashLightOn());
}

} // namespace
} // namespace apptemplate
