/*
 * Links the tutorial's end to the quest chain: the tutorial signal enables quests and asks for the
 * next one, and a start signal makes this component show a quest notice. Progress is passed on to
 * the quest service. Inject has to run before start, which subscribes to nothing without a bus.
 */
#include "game/progress/quest_manager.h"

namespace game {

void QuestManager::start() {
    if (!signalBus_) {
        return;
    }
    signalBus_->Subscribe<&QuestManager::CheckStep>(this);
    signalBus_->Subscribe<OnTutorialCompleteAll, &QuestManager::StartQuestWhenCompleteAllTutorial>(this);
    subscribed_ = true;
}

void QuestManager::onDestroy() {
    if (subscribed_) {
        signalBus_->TryUnsubscribe<&QuestManager::CheckStep>(this);
        signalBus_->TryUnsubscribe<OnTutorialCompleteAll, &QuestManager::StartQuestWhenCompleteAllTutorial>(this);
        subscribed_ = false;
    }
}

void QuestManager::StartQuestWhenCompleteAllTutorial() {
    // The flag must be set before the signal goes out: NextQuest does nothing while quests are
    // disabled.
    localData_->userLocalData->IsEnableQuest = true;
    signalBus_->Fire<NextQuestSignal>();
}

void QuestManager::CheckStep(const StartQuestSignal& signal) {
    if (!localData_->userLocalData->IsEnableQuest || localData_->GetQuestDataById(QuestID)->Completed) {
        return;
    }
    QuestID = signal.QuestID;
    StartQuest();
}

void QuestManager::StartQuest() {
    popups_->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::Quest, QuestID));
}

void QuestManager::CompleteQuest(std::int32_t questID, std::int32_t value) {
    questService_->IncreaseQuestProgress(questID, value);
}

void QuestManager::GoToQuest(std::int32_t questID) {
    const auto rows = static_cast<std::int32_t>(questBlueprint_->Count());
    // Completed quests take no progress, so the flags are cleared before the jump is announced.
    for (std::int32_t id = 1; id < rows; ++id) {
        localData_->GetQuestDataById(id)->Completed = false;
    }
    signalBus_->Fire(CheatQuestSignal{questID});
}

} // namespace game
