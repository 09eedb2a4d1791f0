/*
 * Moves the player through the quests by id. Each gameplay hook names the quests its action can
 * serve, advance offers them one by one, and IncreaseQuestProgress lets through only the one that
 * equals currentQuest. Reaching the goal marks the saved record and shows a notice, but does not
 * move the chain on; that waits for NextQuestSignal, which runs NextQuest.
 */
#include "game/progress/quest_service.h"

#include "engine/log/log.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/ad_signals.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

void QuestService::Initialize() {
    engine::log::info("QuestService initialized");
    // The position itself is not restored from saved data: it restarts at 1, and NextQuest walks
    // past the completed records to find the quest to resume.
    currentQuest = 1;
    signalBus_->Subscribe<NextQuestSignal, &QuestService::OnNextQuest>(this);
    signalBus_->Subscribe<&QuestService::GoToQuest>(this);
}

void QuestService::Dispose() {
    signalBus_->TryUnsubscribe<NextQuestSignal, &QuestService::OnNextQuest>(this);
}

void QuestService::IncreaseQuestProgress(std::int32_t id, std::int32_t value) {
    if (!localData_->userLocalData->IsEnableQuest || id != currentQuest) {
        return;
    }
    auto record = localData_->GetQuestDataById(id);
    if (record->Completed) {
        return;
    }
    // The sum is made in 64 bits and then clamped, so a large value stops at the 32-bit limit
    // instead of overflowing: 2147483647 plus 1 stays 2147483647.
    record->Progress = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(record->Progress) + value,
                                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    CheckQuestProgress(id, record->Progress);
}

void QuestService::CheckQuestProgress(std::int32_t id, std::int32_t progress) {
    if (progress >= questBlueprint_->GetDataById(id).Goal) {
        CompleteQuest(id);
    }
}

void QuestService::CompleteQuest(std::int32_t id) {
    GameAnalytics::LogLevelEnd(id, sdk::LevelState::win, 0);
    // The record is marked before the signal and the notice, so progress reported from their
    // handlers finds the quest completed and is dropped.
    localData_->GetQuestDataById(id)->Completed = true;
    signalBus_->Fire<TriggerInter>();
    popups_->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::QuestComplete, id));
}

void QuestService::NextQuest() {
    while (localData_->userLocalData->IsEnableQuest) {
        // With quests 1 and 2 completed and 3 open, two passes raise currentQuest from 1 to 3 and
        // the third pass starts it.
        if (localData_->GetQuestDataById(currentQuest)->Completed) {
            ++currentQuest;
            continue;
        }
        // Ids count from 1, so the chain is over once the id exceeds the row count: with 30 rows,
        // 30 still starts and 31 reports the end.
        if (static_cast<std::int64_t>(questBlueprint_->Count()) < currentQuest) {
            signalBus_->Fire<CompletedAllQuestSignal>();
            return;
        }
        engine::log::error("Current Quest: " + std::to_string(currentQuest));
        GameAnalytics::LogLevelStart(currentQuest, 0);
        signalBus_->Fire(StartQuestSignal{currentQuest});
        popups_->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::Quest, currentQuest));
        return;
    }
}

void QuestService::GoToQuest(const CheatQuestSignal& signal) {
    // The jump sets the position directly, without looking at the Completed flag;
    // QuestManager::GoToQuest clears flags before it sends the signal.
    currentQuest = signal.QuestID;
    popups_->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::Quest, currentQuest));
}

void QuestService::advance(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) {
        IncreaseQuestProgress(id, 1);
    }
}

void QuestService::PickUpAnyItem(ItemType itemType) {
    switch (itemType) {
    case ItemType::Food:
        // The order of the ids does not rank them. With quest 5 current and open, a food item adds
        // 1 to quest 5 and nothing to 3, 22, 1 or 9.
        advance({3, 22, 1, 5, 9});
        break;
    case ItemType::Normal:
    case ItemType::Equipment:
    case ItemType::RewardBox:
        advance({1, 5, 9});
        break;
    case ItemType::Weapon:
        break;
    }
}

void QuestService::ThrowAnyItemAtChief() {
    advance({2});
}

void QuestService::ThrowAnyFood() {
    advance({12});
}

void QuestService::FeedRat() {
    advance({4, 14, 24});
}

void QuestService::BuyAnyDecorItem() {
    advance({7});
}

void QuestService::OpenVendingMachine() {
    advance({8});
}

void QuestService::ThrowItemAtNpc() {
    advance({6, 10, 17, 21});
}

void QuestService::StealFoodFromNpc() {
    advance({11, 13});
}

void QuestService::UseWeapon(WeaponName weaponName) {
    switch (weaponName) {
    case WeaponName::DiscoBall:
        advance({20});
        break;
    case WeaponName::Dynamite:
        advance({16});
        break;
    case WeaponName::DuckBazooka:
        advance({18});
        break;
    default:
        break;
    }
}

void QuestService::BringFoodThoughTeleport() {
    advance({23});
}

void QuestService::ShotAtNpc() {
    advance({19});
}

void QuestService::UseJetpack() {
    advance({15});
}

void QuestService::PlayMiniGame(MiniGameType type, MiniGameGrade grade) {
    // Per type: the quest of an A+ run, then the quest of any A or A+ run.
    std::int32_t best = 0;
    std::int32_t good = 0;
    switch (type) {
    case MiniGameType::CheeseHunt:
        best = 28;
        good = 25;
        break;
    case MiniGameType::FoodChase:
        best = 29;
        good = 26;
        break;
    case MiniGameType::SkyRings:
        best = 30;
        good = 27;
        break;
    default:
        // An unlisted type leaves here, so the placeholder id 0 is never passed to advance.
        return;
    }
    // An A+ run offers both ids, yet only the current quest gains: an A+ CheeseHunt run during
    // quest 25 counts for 25 and not in advance for 28.
    if (grade == MiniGameGrade::APlusGrade) {
        advance({best, good});
    } else if (grade == MiniGameGrade::AGrade) {
        advance({good});
    }
}

} // namespace game
