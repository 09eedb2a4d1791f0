/*
 * Gives the progress tests a working set of services on one signal bus. The fixture joins saved
 * objects, shipped tables, the facade and the achievement and quest services, with a stepped
 * engine so that waits pass in game time. A test changes a saved object or calls a service, then
 * reads the outcome from Heard, the popup double, the log or the analytics recorder. The
 * constructor builds the services but does not call Initialize; a test or derived fixture that
 * needs it has to.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "framework/di/container.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus.h"
#include "framework/signals/signal_bus_registration.h"
#include "game/analytics_recorder.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/progress/quest_service.h"
#include "game/tables/shipped_tables.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace game::testing {

// Keeps every signal of one class that the bus delivers while it lives.
template <typename T>
struct Heard {
    // Signals fired before this object exists are not in seen, so the place where a test declares
    // it decides what gets counted.
    explicit Heard(std::shared_ptr<framework::SignalBus> bus) : bus_(std::move(bus)) {
        bus_->Subscribe<&Heard::On>(this);
    }
    ~Heard() { bus_->TryUnsubscribe<&Heard::On>(this); }
    // The bus was given this object's address; a copy would not be subscribed, yet its destructor
    // would still try to unsubscribe.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    void On(const T& signal) { seen.push_back(signal); }
    std::size_t count() const { return seen.size(); }

    std::vector<T> seen;

private:
    std::shared_ptr<framework::SignalBus> bus_;
};

// The notices the services open. A quest-complete notice asks for the next quest 3.5 s of game time later, as the
// notice popup does when its stamp ends.
class FakeNoticePopups : public INoticePopups {
public:
    void OpenNotice(std::shared_ptr<PopupNoticeModel> model) override {
        notices.push_back(*model);
        if (model->Type == NoticeType::QuestComplete && bus) {
            // The lambda captures nothing and takes the bus as a parameter: parameters are copied
            // into the coroutine's frame, while captures would stay in the lambda object, which is
            // gone when this block ends, long before the 3.5 s are over.
            auto next = [](std::shared_ptr<framework::SignalBus> signals) -> engine::Task<void> {
                co_await engine::delay(3.5);
                signals->Fire<NextQuestSignal>();
            };
            next(bus).forget();
        }
    }
    void OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel> model) override {
        achievementNotices.push_back(model->record.Id);
    }

    std::shared_ptr<framework::SignalBus> bus;
    std::vector<PopupNoticeModel> notices;
    std::vector<int> achievementNotices;
};

template <typename Table>
std::shared_ptr<Table> Shipped() {
    // One set of tables is built per table type, on first use. Callers get a copy, so a test that
    // empties its table leaves the next test's intact.
    static const ShippedTables tables;
    return std::make_shared<Table>(tables.Get<Table>());
}

// The saved objects, the shipped tables, the facade and the achievement and quest services on one bus, with a
// stepped engine for the waits and the analytics recorder.
class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        // Without a bus the double still records notices but does not ask for the next quest.
        popups->bus = bus;
        // The facade shares the saved objects with the fixture, so a test can set
        // gameData->CurrentCoin and the facade sees it. It has to be built before the two services
        // below, which take it as an argument.
        localData = std::make_shared<LocalDataHandleService>(gameData, bus, Shipped<GameModeBlueprint>(), achievements,
                                                             tutorial, user, miniGames, Shipped<MiniGameBlueprint>(),
                                                             weapons, quests);
        achievementService = std::make_shared<AchievementHandleService>(
            achievementTable, localData, popups, bus, Shipped<WallBlueprint>(), Shipped<DoorBlueprint>(),
            Shipped<DecorBlueprint>());
        questService = std::make_shared<QuestService>(bus, localData, popups, questTable);
    }

    void seconds(double s) { engine.runSeconds(s); }

    // Being declared first, it is destroyed last, after the engine and the services.
    engine::LogCapture log;
    engine::Engine engine;
    // Calls made by the test itself, between frames, wait on the engine's scheduler too.
    engine::Scheduler::Scope ambient{engine.scheduler()};
    AnalyticsRecorder analytics;
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<UserLocalData> user = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorial = std::make_shared<TutorialData>();
    std::shared_ptr<ListAchievementData> achievements = std::make_shared<ListAchievementData>();
    std::shared_ptr<ListMiniGameData> miniGames = std::make_shared<ListMiniGameData>();
    std::shared_ptr<ListQuestData> quests = std::make_shared<ListQuestData>();
    std::shared_ptr<ListWeaponData> weapons = std::make_shared<ListWeaponData>();
    std::shared_ptr<AchievementBlueprint> achievementTable = Shipped<AchievementBlueprint>();
    std::shared_ptr<QuestBlueprint> questTable = Shipped<QuestBlueprint>();
    std::shared_ptr<FakeNoticePopups> popups = std::make_shared<FakeNoticePopups>();
    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<AchievementHandleService> achievementService;
    std::shared_ptr<QuestService> questService;
};

} // namespace game::testing
