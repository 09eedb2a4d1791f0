#include "engine/physics/collider.h"
#include "game/player/player_rat_settings.h"
#include "game/player/unit_interacter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/world/env_fixture.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace game::testing {
namespace {

// The shipped world's tutorial: the chain stops at a missing number, so every number from 1 to 14 must be there
// once, on the step the chain's order puts there, with the places its lesson looks at.
TEST_F(EnvWorld, TheWorldHoldsTheFourteenStepsInTheChainsOrderWithTheirReferences) {
    const std::vector<const std::type_info*> order{
        &typeid(TutorialWelcome),    &typeid(TutorialLookAround), &typeid(TutorialMoveAround),
        &typeid(TutorialLookAtFood), &typeid(TutorialGrabFood),   &typeid(TutorialLookAtRatKid),
        &typeid(TutorialFeedRatKid), &typeid(TutorialNotiDecor),  &typeid(TutorialOpenDecor),
        &typeid(TutorialNotiGoOut),  &typeid(TutorialGoOut),      &typeid(TutorialOpenShop),
        &typeid(TutorialBuyWeapon),  &typeid(TutorialThrowAtChef)};
    std::vector<StepByStepTutorial*> byNumber(order.size() + 1, nullptr);
    for (StepByStepTutorial* step : object("Tutorial").getComponentsInChildren<StepByStepTutorial>(true)) {
        ASSERT_GE(step->TutorialStep, 1);
        ASSERT_LE(step->TutorialStep, 14);
        EXPECT_EQ(byNumber[static_cast<std::size_t>(step->TutorialStep)], nullptr)
            << "step " << step->TutorialStep << " twice";
        byNumber[static_cast<std::size_t>(step->TutorialStep)] = step;
    }
    for (std::size_t n = 1; n <= order.size(); ++n) {
        ASSERT_NE(byNumber[n], nullptr) << "no step " << n;
        const StepByStepTutorial& step = *byNumber[n];
        EXPECT_EQ(typeid(step), *order[n - 1]) << "step " << n;
    }
    EXPECT_TRUE(component<TutorialLookAtFood>("Tutorial/Step04").foodPos);
    EXPECT_TRUE(component<TutorialGrabFood>("Tutorial/Step05").GrabObject);
    EXPECT_EQ(component<TutorialLookAtRatKid>("Tutorial/Step06").LookObject.get(), &object("RatChildren/RatChild1"));
    EXPECT_EQ(component<TutorialFeedRatKid>("Tutorial/Step07").FeedObject.get(), &object("RatChildren/RatChild1"));
    EXPECT_TRUE(component<TutorialGoOut>("Tutorial/Step11").destination);
    EXPECT_TRUE(component<TutorialThrowAtChef>("Tutorial/Step14").ChefLookAtPos);
    // The lessons switch on the home steps' triggers; the restaurant's is live from the start.
    for (const char* step : {"Tutorial/Step05", "Tutorial/Step07", "Tutorial/Step11", "Tutorial/Step12"}) {
        auto& trigger = component<engine::Collider>(step);
        EXPECT_TRUE(trigger.isTrigger()) << step;
        EXPECT_EQ(trigger.enabled(), std::string(step) == "Tutorial/Step12") << step;
    }
    EXPECT_FALSE(object("Teleports").activeSelf()) << "the tutorial manager keeps them for after the tutorial";
}

// The grab lesson takes the rat's controls the moment its body touches the trigger, and its only button grabs
// what the scanner has in reach: wherever the rat walks in, even at a corner, the cheese must be within reach.
TEST_F(EnvWorld, TheRatEnteringTheGrabLessonsTriggerAnywhereStandsWithinReachOfTheCheese) {
    const auto& trigger = component<engine::BoxCollider>("Tutorial/Step05");
    const engine::Vector3 half = trigger.size() * 0.5f;
    const PlayerRatSettings::Body rat;
    const float bodyReach = std::max(rat.radius, rat.length * 0.5f);
    const engine::Vector3 food = object("Tutorial/Step04/FoodPos").transform().position();
    const engine::Vector3 centre = object("Tutorial/Step05").transform().position();
    EXPECT_LT(std::hypot(food.x - centre.x, food.z - centre.z) + std::hypot(half.x, half.z) + bodyReach,
              UnitInteracter{}.grabObjectDistance);
}

} // namespace
} // namespace game::testing
