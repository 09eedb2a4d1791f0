/*
 * Holds the tutorial's saved progress as independent flags, which start out false and are exposed
 * to reflection by the describe list below the class.
 */
#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>

namespace game {

// Which lessons of the tutorial are done; the steps skip a finished lesson by its flag.
class TutorialData : public framework::ILocalData {
public:
    bool TutorialWelcome = false;
    bool TutorialLook = false;
    bool TutorialMovement = false;
    bool TutorialFeed = false;
    bool TutorialDecor = false;
    bool TutorialGoOutside = false;
    bool TutorialGrabItem = false;
    bool TutorialThrowAtChef = false;
    bool TutorialRunAway = false;
    bool TutorialCompleted = false;
    // Separate from TutorialFeed: each has its own saved value, so setting one leaves the other as
    // it was.
    bool TutorialFeeding = false;
    bool FirstFeeding = false;
    bool IsIntroPlayed = false;
    bool FirstTutorialShot = false;
    bool ChefLongPatrol = false;

    // Nothing to fill in, as the member defaults already describe a player who has done no lesson.
    void Init() override {}
    void OnDataLoaded() override {}
};
// Boost.Describe knows only the members named here, so a new flag has to be added to this list as
// well as to the class.
BOOST_DESCRIBE_STRUCT(TutorialData, (),
                      (TutorialWelcome, TutorialLook, TutorialMovement, TutorialFeed, TutorialDecor, TutorialGoOutside,
                       TutorialGrabItem, TutorialThrowAtChef, TutorialRunAway, TutorialCompleted, TutorialFeeding,
                       FirstFeeding, IsIntroPlayed, FirstTutorialShot, ChefLongPatrol))

const framework::LocalDataType& LocalDataTypeOf(TutorialData*);

} // namespace game
