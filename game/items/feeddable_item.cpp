/*
 * Adds food achievements to the grab: FeeddableItem counts by kind of food and by whether it was
 * served, the shelf cheese adds its own and stays away once that is done, and the tutorial item
 * hides its marker. gotServed is cleared at each enabling, so it must be set after that.
 */
#include "game/items/feeddable_item.h"

#include "game/progress/achievement_handle_service.h"

namespace game {

void FeeddableItem::onEnable() {
    gotServed = false;
    GrabbableItem::onEnable();
}

void FeeddableItem::start() {
    GrabbableItem::start();
    Id = static_cast<std::int32_t>(FoodItem);
    setEffect(true);
}

void FeeddableItem::increase(AchievementType type) const {
    if (achievement) {
        achievement->IncreaseAchievementProgressByType(type, 1);
    }
}

// Only the first grab since the item came into the world counts.
void FeeddableItem::CountFoodAchievements() {
    if (gotGrabbed) {
        return;
    }
    if (FoodItem == FoodItem::CheeseSmall || FoodItem == FoodItem::CheeseBig) {
        increase(AchievementType::CollectFirstCheese);
        increase(AchievementType::Collect10Cheeses);
    }
    // A served PizzaSlice adds three counts, Steal10Pizzas, StealPizza and FoodThief; unserved it
    // adds none.
    if (gotServed) {
        if (FoodItem == FoodItem::PizzaFull || FoodItem == FoodItem::PizzaSlice) {
            increase(AchievementType::Steal10Pizzas);
            increase(AchievementType::StealPizza);
        }
        increase(AchievementType::FoodThief);
    }
}

void FeeddableItem::GetGrab() {
    // Runs before the base grab, because the count is skipped once gotGrabbed is set.
    CountFoodAchievements();
    GrabbableItem::GetGrab();
}

void AchievementFoodItem::onEnable() {
    if (achievement) {
        const auto data = achievement->GetAchievementDataById(static_cast<std::int32_t>(AchievementType::GetHighShelfCheese));
        if (data && data->HasDone) {
            gameObject().setActive(false);
            return;
        }
    }
    gotServed = false;
    GrabbableItem::onEnable();
}

void AchievementFoodItem::GetGrab() {
    FeeddableItem::GetGrab();
    // Added on each grab, with no check of gotGrabbed.
    increase(AchievementType::GetHighShelfCheese);
}

void TutorialFeeddableItem::GetGrab() {
    FeeddableItem::GetGrab();
    if (auto* marker = turnOffOnGrab.get()) {
        marker->setActive(false);
    }
}

} // namespace game
