#pragma once

#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/progress/quest_service.h"
#include "game/tables/quest_blueprint.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>

namespace game {

// A scene component that starts the quest chain when the tutorial completes and repeats a quest's announcement.
class QuestManager : public framework::InjectableComponent<QuestManager> {
public:
    std::int32_t QuestID = 1;

    void Inject(std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<framework::SignalBus> signalBus,
                std::shared_ptr<INoticePopups> popups, std::shared_ptr<QuestService> questService,
                std::shared_ptr<QuestBlueprint> questBlueprint) {
        localData_ = std::move(localData);
        signalBus_ = std::move(signalBus);
        popups_ = std::move(popups);
        questService_ = std::move(questService);
        questBlueprint_ = std::move(questBlueprint);
    }

    void StartQuestWhenCompleteAllTutorial();
    void CheckStep(const StartQuestSignal& signal);
    void StartQuest();
    void CompleteQuest(std::int32_t questID, std::int32_t value);
    // The tester's jump: reopens every quest but the last, then asks the chain to jump.
    void GoToQuest(std::int32_t questID);

protected:
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<INoticePopups> popups_;
    std::shared_ptr<QuestService> questService_;
    std::shared_ptr<QuestBlueprint> questBlueprint_;
    bool subscribed_ = false;
};

} // namespace game
