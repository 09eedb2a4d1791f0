#pragma once

#include "sdk/firebase/ovy_config_value.h"

#include <functional>
#include <string>
#include <string_view>

namespace game::FirebaseKeys {

inline constexpr std::string_view ads_break_capping_time = "ads_break_capping_time";
inline constexpr std::string_view banner_capping_time_reload = "banner_capping_time_reload";
inline constexpr std::string_view inter_capping_time = "inter_capping_time";
inline constexpr std::string_view preload_inter_time = "preload_inter_time";
inline constexpr std::string_view open_app_capping_time = "open_app_capping_time";
inline constexpr std::string_view show_app_open_ad = "show_app_open_ad";
inline constexpr std::string_view show_aoa_hide_app = "show_aoa_hide_app";
inline constexpr std::string_view is_jetpack_free_1st = "is_jetpack_free_1st";
inline constexpr std::string_view ChefScanAreaConfig = "ChefScanAreaConfig";
inline constexpr std::string_view show_native = "show_native";

// Where remote values come from: the kit's remote-configuration map. Tests point it at their own values.
inline std::function<sdk::OvyConfigValue(std::string_view)> Source;

// The current remote value of a key; nothing is cached, so every read sees the latest fetch.
sdk::OvyConfigValue Get(std::string_view key);

// Typed reads. A value that does not parse is logged and the key's default (the kit's own default) is used.
float AdsBreakCappingTime();
float BannerCappingTimeReload();
float InterCappingTime();
float PreloadInterTime();
float OpenAppCappingTime();
bool ShowAppOpenAd();
bool ShowAoaHideApp();
bool IsJetpackFree1st();
float ChefScanAreaConfigSeconds();

} // namespace game::FirebaseKeys
