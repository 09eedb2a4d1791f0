/*
 * Holds the shared names as compile-time constants, so that code queueing an action and code
 * depending on it use the same spelling.
 */
#pragma once

#include <string_view>

namespace framework {

// Action ids and locations callers of the action queue share.
struct GameQueueActionParam {
    // Ids in the queue are std::string, so a constant needs an explicit std::string conversion
    // when passed as one.
    static constexpr std::string_view SHOW_POPUP_LOGIN_REWARD_ACTION = "ShowPopupLoginRewardAction";
    static constexpr std::string_view PLAY_FILLUP_LEAGUE_PROGRESS_ACTION = "PlayFillUpLeagueProgressAction";
    static constexpr std::string_view PLAY_LEADERBOARD_SHORTCUT_ACTION = "PlayLeaderBoardShortCutAction";
    static constexpr std::string_view PLAY_NEW_CHEST_ACTION = "PlayNewChestAction";
    static constexpr std::string_view PLAY_NEW_STAR_CHEST_ACTION = "PlayNewStarChestAction";
    static constexpr std::string_view FETCH_CLAN_INFO_ACTION = "FetchClanInfoAction";
    static constexpr std::string_view CAMPAIGN_FAST_FORWARD_UNLOCK = "CampaignFastForwardUnlock";
    // A location only takes effect if it equals the ScreenId of the active screen exactly.
    static constexpr std::string_view LOCATION_BASE_MAIN = "Base:Main";
    static constexpr std::string_view LOCATION_BASE_CLAN = "Base:Clan";
};

} // namespace framework
