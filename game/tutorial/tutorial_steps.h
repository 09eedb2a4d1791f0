#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "game/tutorial/step_by_step_tutorial.h"

// The fourteen steps of the tutorial, in the order the world numbers them (1 to 14). Steps of one lesson test the
// same saved flag, so all of them pass on once it is set.
namespace game {

// 1: waits for the intro cut-scene, locks the rat house's door, and greets the player.
class TutorialWelcome : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 2: the look lesson.
class TutorialLookAround : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 3: the move lesson.
class TutorialMoveAround : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 4: the big cheese appears, with the guide path and the camera on it.
class TutorialLookAtFood : public StepByStepTutorial {
public:
    static constexpr const char* FoodTemplate = "Food_CheeseBig_Tutorial";

    engine::Weak<engine::GameObject> foodPos;
    engine::Weak<engine::GameObject> food;

    void StartTutorial() override;
};

// 5: the rat reaches the cheese and grabs it.
class TutorialGrabFood : public TriggerTutorialStep {
public:
    engine::Weak<engine::GameObject> GrabObject;

    void StartTutorial() override;

protected:
    void OnPlayerEnter() override;
};

// 6: the camera and the guide path point at the rat child to feed.
class TutorialLookAtRatKid : public StepByStepTutorial {
public:
    engine::Weak<engine::GameObject> LookObject;

    void StartTutorial() override;
};

// 7: the rat reaches the rat child and feeds it; the level-up popup's claim moves the chain on.
class TutorialFeedRatKid : public TriggerTutorialStep {
public:
    engine::Weak<engine::GameObject> FeedObject;

    void StartTutorial() override;

protected:
    void OnPlayerEnter() override;
};

// 8: tells of the decor shop.
class TutorialNotiDecor : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 9: the decor button; the shop's first close moves the chain on.
class TutorialOpenDecor : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 10: unlocks the door and tells the player to go out.
class TutorialNotiGoOut : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 11: the heads-up display and the guide path out of the rat house, to the trigger outside.
class TutorialGoOut : public TriggerTutorialStep {
public:
    engine::Weak<engine::GameObject> destination;

    void StartTutorial() override;

protected:
    void OnPlayerEnter() override;
};

// 12: in the restaurant, the camera turns to the chef and the weapon button shows.
class TutorialOpenShop : public TriggerTutorialStep {
public:
    void StartTutorial() override;

protected:
    void OnPlayerEnter() override;
    // The restaurant's trigger is live from the start: only the saved flag decides.
    bool TriggerStartsOn() const override { return true; }
};

// 13: the weapon popup hands out the tutorial weapon and moves the chain on itself.
class TutorialBuyWeapon : public StepByStepTutorial {
public:
    void StartTutorial() override;
};

// 14: the throw at the chef; when already done it announces the end of the tutorial instead of passing on.
class TutorialThrowAtChef : public StepByStepTutorial {
public:
    engine::Weak<engine::GameObject> ChefLookAtPos;

    void StartTutorial() override;
};

} // namespace game
