#pragma once

namespace game::testing {

// The GameData document of a first start on 18 December 2026, before the home screen fills the mode list.
inline constexpr const char* kFirstStartGameData =
    R"({"ddModeCurrent":{"iChapterID":1,"bUnlocked":false},"ddModeData":[],"ddSetting":{"sound":1.0,)"
    R"("music":1.0,"vibrate":true,"sensitivity":0.5,"invertY":false,"ResolutionIndex":1,"FPSIndex":1,)"
    R"("Shadow":false},"CurrentCoin":100,"Rated":false,"Level":0,"Exp":0.0,)"
    R"("LastDayPlayed":"2026-12-18T12:00:00","HighestLevelReach":0,"DayPlayed":0,"RatChildDatas":[],)"
    R"("LocalDecorData":[],"LocalDoorData":[],"CurrentDoor":1,"LocalWallData":[],"CurrentWall":1,)"
    R"("CurrentRatReward":0,"CurrentSkinID":0,"CurrentRatChild":null})";

} // namespace game::testing
