/*
 * Keeps the food orders going as a chain of timed routines. StartOrder waits and calls PlaceOrder,
 * which picks a child and a food and fires a signal; the chosen child answers by calling
 * StartOrderWindow. When that window runs out the order is ended and StartWaitNextOrder leads back
 * to PlaceOrder. The three flags keep a stage from being started twice.
 */
#include "game/ratchild/rat_child_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/ratchild/rat_child_control.h"

namespace game {

void RatChildManager::start() {
    if (!localData_) {
        return;
    }
    const auto& tutorial = *localData_->tutorialData;
    // Before the tutorial has reached this point no order is timed from here.
    if (tutorial.TutorialCompleted || tutorial.TutorialFeeding) {
        StartOrder(RatChildRequireConfig::TimeToStartOrder);
    }
}

void RatChildManager::onDestroy() {
    clearFlags();
    startWait_.stop();
    orderWindow_.stop();
    nextWait_.stop();
}

void RatChildManager::clearFlags() {
    isStartOrder = false;
    isHasOrder = false;
    isWaitNewOrder = false;
}

void RatChildManager::StartOrder(double seconds) {
    clearFlags();
    // A second call replaces the wait already running, so two first orders cannot come due.
    startWait_.stop();
    isStartOrder = true;
    timer = seconds;
    startWait_ = engine::startRoutine(*this, [this, seconds](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(seconds, token);
        PlaceOrder();
    });
}

// The number of a child's rows is its last level: with 5 rows, level 5 is the maximum. A child
// without rows counts as finished and gets no order.
bool RatChildManager::atMaximum(const RatChildData& record) const {
    std::int32_t rows = 0;
    for (const auto& [id, row] : *ratChildBlueprint_) {
        rows += row.RatId == record.Id ? 1 : 0;
    }
    return record.IsMaxLevel || record.Level >= rows;
}

void RatChildManager::PlaceOrder() {
    // Only children that are in the scene and below their last level can take an order: an order for a child
    // that is not there would open no window and stop the orders for the rest of the visit.
    std::vector<std::int32_t> candidates;
    for (const auto& record : localData_->RatChildData()) {
        if (atMaximum(*record)) {
            continue;
        }
        // An empty list of children switches the presence test off, and each record below its
        // maximum is a candidate.
        bool present = ratChilds.empty();
        for (const auto& child : ratChilds) {
            present = present || (child && child->RatID() == record->Id);
        }
        if (present) {
            candidates.push_back(record->Id);
        }
    }
    if (candidates.empty()) {
        return;
    }
    auto& random = engine().random();
    const std::int32_t ratId = candidates[random.range(0, static_cast<std::int32_t>(candidates.size()))];
    // The upper bound is excluded, as the index drawn above requires, so the food ids run from 6
    // to 12 and each needs a row in the food table.
    const std::int32_t foodId = random.range(6, 13);
    std::string avatar;
    for (const auto& [id, row] : *ratChildBlueprint_) {
        if (row.RatId == ratId) {
            avatar = row.ImgAvatar;
            break;
        }
    }
    const FoodRecord& food = foodBlueprint_->GetDataById(foodId);
    signalBus_->Fire(FoodRequireSignal{food.Id, ratId, avatar, food.Name, food.ImgIcon, false});
    signalBus_->Fire(GetInfoFoodRequireSignal{food.Source});
    if (notices_) {
        notices_->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::RatKidOrder));
    }
}

void RatChildManager::StartOrderWindow(double seconds) {
    // A repeated call does not extend the open window. The flag also stays set through the wait
    // that follows.
    if (isHasOrder) {
        return;
    }
    isHasOrder = true;
    timer = seconds;
    orderWindow_ = engine::startRoutine(*this, [this, seconds](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(seconds, token);
        // Feeding the child early does not shorten the window; this still fires when the full time
        // is over.
        signalBus_->Fire<EndFoodRequireSignal>();
        StartWaitNextOrder();
    });
}

void RatChildManager::StartWaitNextOrder(double seconds) {
    if (isWaitNewOrder) {
        return;
    }
    isWaitNewOrder = true;
    timer = seconds;
    nextWait_ = engine::startRoutine(*this, [this, seconds](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(seconds, token);
        // The flags must be cleared first, or StartOrderWindow would turn down the order placed
        // next.
        clearFlags();
        PlaceOrder();
    });
}

} // namespace game
