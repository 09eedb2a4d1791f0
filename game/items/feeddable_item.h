#pragma once

#include "game/items/grabbable_item.h"
#include "game/tables/game_enums.h"

namespace game {

class AchievementHandleService;

// Food: fed to a rat child for experience (the food table's row of its FoodItem), counted toward the cheese and
// food-theft achievements on its first grab.
class FeeddableItem : public GrabbableItem {
public:
    FeeddableItem() {
        itemType = ::game::ItemType::Food;
        feedable = true;
    }
    FeeddableItem(const FeeddableItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<FeeddableItem>(*this); }
    void InjectFrom(framework::di::Scope& scope) override { scope.Inject(*this); }

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<QuestService> questService, std::shared_ptr<AchievementHandleService> achievements) {
        GrabbableItem::Inject(std::move(bus), std::move(localData), std::move(questService));
        achievement = std::move(achievements);
    }

    std::shared_ptr<AchievementHandleService> achievement;
    std::int32_t Id = 0;
    ::game::FoodItem FoodItem = ::game::FoodItem::None;
    bool gotServed = false; // set by a customer's table when the food was served to it

    void GetGrab() override;

protected:
    void onEnable() override;
    void start() override;
    void CountFoodAchievements();
    void increase(AchievementType type) const;
};

// The high-shelf cheese: gone for good once its achievement is done.
class AchievementFoodItem : public FeeddableItem {
public:
    AchievementFoodItem() = default;
    AchievementFoodItem(const AchievementFoodItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<AchievementFoodItem>(*this);
    }
    void GetGrab() override;

protected:
    void onEnable() override;
};

// The tutorial's food: grabbing it switches off its tutorial marker.
class TutorialFeeddableItem : public FeeddableItem {
public:
    TutorialFeeddableItem() = default;
    TutorialFeeddableItem(const TutorialFeeddableItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<TutorialFeeddableItem>(*this);
    }
    engine::Weak<engine::GameObject> turnOffOnGrab;
    void GetGrab() override;
};

} // namespace game
