#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/items/item_type.h"
#include "game/tables/game_enums.h"
#include "game/tables/quest_blueprint.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace game {

// The quest chain after the tutorial: one current quest at a time, in id order. Gameplay hooks report actions;
// only the current quest advances, and it completes once at its goal.
class QuestService : public framework::IInitializable, public framework::di::IDisposable {
public:
    using Dependencies =
        framework::di::Deps<framework::SignalBus, LocalDataHandleService, INoticePopups, QuestBlueprint>;

    QuestService(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<LocalDataHandleService> localData,
                 std::shared_ptr<INoticePopups> popups, std::shared_ptr<QuestBlueprint> questBlueprint)
        : signalBus_(std::move(signalBus)), localData_(std::move(localData)), popups_(std::move(popups)),
          questBlueprint_(std::move(questBlueprint)) {}

    void Initialize() override;
    void Dispose() override;

    std::int32_t CurrentQuest() const { return currentQuest; }

    // Progress counts only for the current quest of an enabled chain, and not once that quest is completed (more
    // actions while its completion notice shows must not complete it a second time).
    void IncreaseQuestProgress(std::int32_t id, std::int32_t value);
    void CheckQuestProgress(std::int32_t id, std::int32_t progress);
    void CompleteQuest(std::int32_t id);
    void NextQuest();
    void GoToQuest(const CheatQuestSignal& signal);

    // ---- gameplay hooks
    void PickUpAnyItem(ItemType itemType);
    void ThrowAnyItemAtChief();
    void ThrowAnyFood();
    void FeedRat();
    void BuyAnyDecorItem();
    void OpenVendingMachine();
    void ThrowItemAtNpc();
    void StealFoodFromNpc();
    void UseWeapon(WeaponName weaponName);
    void BringFoodThoughTeleport();
    void ShotAtNpc();
    void UseJetpack();
    void PlayMiniGame(MiniGameType type, MiniGameGrade grade);

private:
    void OnNextQuest() { NextQuest(); }
    void advance(std::initializer_list<std::int32_t> ids);

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<INoticePopups> popups_;
    std::shared_ptr<QuestBlueprint> questBlueprint_;
    std::int32_t currentQuest = 1;
};

} // namespace game
