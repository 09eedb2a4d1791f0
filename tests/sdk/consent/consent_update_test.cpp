/*
 * Runs the two flows that begin with the kit, user consent and the store's update check, against
 * simulated clients whose answers and errors are set before start(). Consent goes from request to
 * form load to form show, and its result is passed to a MAX client that only records it. The
 * update check is judged by the updates started and by its log lines. The environment shares the
 * clients with the fixture, so the loops reset them by assignment, keeping the same object in use.
 */
#include "sdk/consent/gdpr_script.h"
#include "sdk/consent/update_manager.h"
#include "sdk/kit_fixture.h"
#include "services/consent/sim_consent_client.h"
#include "services/store/sim_app_update_client.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using services::ConsentStatus;

class RecordingMax : public services::SimMaxClient {
public:
    // Stores the value without calling the base class; the order of the entries tells the answer
    // at start from the one after the form.
    void setHasUserConsent(bool consent) override { told.push_back(consent); }
    std::vector<bool> told;
};

class ConsentFlow : public KitFixture {
protected:
    void SetUp() override {
        env.max = recordingMax;
        env.consent = consent;
        env.appUpdate = store;
        KitFixture::SetUp();
        // Set a second time and installed again, so the recorder is the client in use whatever
        // KitFixture::SetUp() left in env.max.
        env.max = recordingMax;
        KitEnvironment::install(env);
    }
    std::shared_ptr<RecordingMax> recordingMax = std::make_shared<RecordingMax>();
    std::shared_ptr<services::SimConsentClient> consent = std::make_shared<services::SimConsentClient>();
    std::shared_ptr<services::SimAppUpdateClient> store = std::make_shared<services::SimAppUpdateClient>();
};

TEST_F(ConsentFlow, TheFormIsShownOnlyWhenRequiredAndTheAnswerIsWhatMaxHears) {
    struct Case {
        ConsentStatus status;
        bool formAvailable;
        int loaded;
        int shown;
    };
    // Availability decides whether the form is loaded and the status whether it is shown, so
    // NotRequired with a form at hand gives one load and no show.
    const Case cases[] = {{ConsentStatus::Required, true, 1, 1},
                          {ConsentStatus::NotRequired, true, 1, 0},
                          {ConsentStatus::Obtained, true, 1, 0},
                          {ConsentStatus::Required, false, 0, 0}};
    for (const auto& c : cases) {
        stop();
        recordingMax->told.clear();
        *consent = services::SimConsentClient{};
        consent->status = c.status;
        consent->formAvailable = c.formAvailable;
        consent->scriptedChoice = false;
        start(oneUnitEach());
        EXPECT_THAT(recordingMax->told, ::testing::ElementsAre(false)) << "nothing recorded yet: no consent";
        frames(10);
        EXPECT_EQ(consent->formsLoaded(), c.loaded) << static_cast<int>(c.status);
        EXPECT_EQ(consent->formsShown(), c.shown) << static_cast<int>(c.status);
        // One entry is the false sent at start; a second comes only when a form was shown, giving
        // 2 for the first case and 1 for the others.
        EXPECT_EQ(recordingMax->told.size(), 1u + static_cast<std::size_t>(c.shown));
    }
}

TEST_F(ConsentFlow, TheRequestIsSentAHundredMillisecondsAfterTheFirstFrameWithTheDebugSettings) {
    consent->scriptedChoice = true;
    start(oneUnitEach());
    // Five frames are about 83 ms, short of the delay. Three more make 133 ms, past 100 ms even
    // when counted from the end of the first frame.
    frames(5);
    EXPECT_FALSE(consent->lastRequest().has_value());
    frames(3);
    ASSERT_TRUE(consent->lastRequest().has_value());
    EXPECT_FALSE(consent->lastRequest()->tagForUnderAgeOfConsent);
    EXPECT_TRUE(consent->lastRequest()->debugGeographyEea);
    ASSERT_EQ(consent->lastRequest()->testDeviceHashedIds.size(), 1u);
    // Only the shape is checked, 32 upper-case hex digits, so the test does not depend on one
    // particular device id.
    EXPECT_THAT(consent->lastRequest()->testDeviceHashedIds[0], ::testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_THAT(recordingMax->told, ::testing::ElementsAre(false, true)) << "the recorded consent goes onward";
    EXPECT_TRUE(consent->HasUserConsent());
}

TEST_F(ConsentFlow, EachFailingStepIsLoggedAndEndsTheFlow) {
    struct Case {
        services::ConsentError update, load, show;
        const char* line;
    };
    // Each row makes one step fail and leaves the others without an error, so the flow gets as far
    // as that step.
    const Case cases[] = {{"offline", {}, {}, "[Orvyn3rdLib]==>GDPR OnConsentInfoUpdated Error: offline"},
                          {{}, "no form", {}, "[Orvyn3rdLib]==>GDPR OnLoadConsentForm Error: no form"},
                          {{}, {}, "dismissed badly", "[Orvyn3rdLib]==> GDPR OnShowForm Error: dismissed badly"}};
    for (const auto& c : cases) {
        stop();
        recordingMax->told.clear();
        *consent = services::SimConsentClient{};
        consent->updateError = c.update;
        consent->loadError = c.load;
        consent->showError = c.show;
        start(oneUnitEach());
        frames(10);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.line)) << c.line;
        // The single entry is the false from the start: after a failure in any of the three steps
        // MAX is told nothing more.
        EXPECT_EQ(recordingMax->told.size(), 1u);
    }
}

TEST_F(ConsentFlow, AConsentComponentAlreadyInTheSceneIsUsedInsteadOfAddingOne) {
    // Has to exist before start(), when the kit looks for one. The null below means that no second
    // one was put on the bridge's object.
    engine->createObject("consent").addComponent<GDPRScript>();
    start(oneUnitEach());
    EXPECT_EQ(bridge->gameObject().getComponent<GDPRScript>(), nullptr);
}

class UpdateFlow : public ConsentFlow {
protected:
    std::vector<std::string> updateLines() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) {
            // Searching for "pdate" catches both "Update" and "update". Lines that mention
            // UpdateManager are dropped, and rfind at position 0 keeps only lines that begin with
            // the kit's prefix.
            if (e.message.find("pdate") != std::string::npos && e.message.find("UpdateManager") == std::string::npos &&
                e.message.rfind("[Orvyn3rdLib]==>", 0) == 0) {
                out.push_back(e.message);
            }
        }
        return out;
    }
};

TEST_F(UpdateFlow, AnUnknownErrorIsLoggedAndNotReportedAsSuccess) {
    store->infoError = services::kAppUpdateUnknownError;
    start(oneUnitEach());
    frames(5);
    // The failed run still ends with the no-update line; what must be absent is "Get update Info
    // success", which the flexible run below does log.
    EXPECT_THAT(updateLines(), ::testing::ElementsAre("[Orvyn3rdLib]==> Start check update",
                                                      "[Orvyn3rdLib]==> There is some errors on update",
                                                      "[Orvyn3rdLib]==> There is no update for now!"));
    EXPECT_TRUE(store->started().empty());
}

TEST_F(UpdateFlow, AnAvailableUpdateStartsImmediateFirstThenFlexibleThenNothing) {
    struct Case {
        bool immediate, flexible;
        std::vector<services::AppUpdateType> started;
    };
    const Case cases[] = {{true, true, {services::AppUpdateType::Immediate}},
                          {false, true, {services::AppUpdateType::Flexible}},
                          {false, false, {}}};
    for (const auto& c : cases) {
        stop();
        if (auto* manager = UpdateManager::current()) {
            // A manager left by the previous case is removed, so the next start() works with a new
            // one and checks again.
            engine->destroyImmediate(manager->gameObject());
        }
        *store = services::SimAppUpdateClient{};
        // The two flags say which kinds the store allows. With both set only Immediate is started,
        // so Flexible is the fallback and not an addition.
        store->info = {services::UpdateAvailability::UpdateAvailable, c.immediate, c.flexible};
        start(oneUnitEach());
        frames(3);
        EXPECT_EQ(store->started(), c.started);
    }
}

TEST_F(UpdateFlow, AFlexibleUpdateLogsItsProgressOncePerFrameUntilDone) {
    store->info = {services::UpdateAvailability::UpdateAvailable, false, true};
    // Four frames give steps of 100 / 4 = 25%. The ten frames run below go past the end, which
    // also shows that 100% is logged just once.
    store->updateFrames = 4;
    start(oneUnitEach());
    frames(10);
    EXPECT_THAT(updateLines(), ::testing::ElementsAre(
                                   "[Orvyn3rdLib]==> Start check update", "[Orvyn3rdLib]==> Get update Info success",
                                   "[Orvyn3rdLib]==> Start Flexible Update ", "[Orvyn3rdLib]==> Flexible Update 25%",
                                   "[Orvyn3rdLib]==> Flexible Update 50%", "[Orvyn3rdLib]==> Flexible Update 75%",
                                   "[Orvyn3rdLib]==> Flexible Update 100%"));
}

TEST_F(UpdateFlow, NoStoreMeansNoCheck) {
    env.appUpdate = nullptr;
    // SetUp() installed the environment with a store, so the changed one is installed again,
    // before start() builds the kit from it.
    KitEnvironment::install(env);
    start(oneUnitEach());
    frames(3);
    EXPECT_TRUE(updateLines().empty());
}

} // namespace
} // namespace sdk::testing
