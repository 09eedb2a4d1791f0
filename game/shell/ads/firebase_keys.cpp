/*
 * Reads the game's remotely configured settings as typed values, with a built-in fallback for
 * each. The typed reads go through Get, which picks the source of the value; the number or flag
 * passed beside the key applies only when that value cannot be read as the wanted type.
 */
#include "game/shell/ads/firebase_keys.h"

#include "sdk/firebase/fire_base_bridge.h"

namespace game::FirebaseKeys {

sdk::OvyConfigValue Get(std::string_view key) {
    // Calling an empty std::function throws, so this test both guards the call and sends unset
    // runs to the bridge. It is made on every read, so setting or clearing Source takes effect
    // with the next one.
    if (Source) {
        return Source(key);
    }
    return sdk::FireBaseBridge::GetValueRemote(key);
}

float AdsBreakCappingTime() {
    return Get(ads_break_capping_time).FloatValueOr(90.0f);
}
float BannerCappingTimeReload() {
    return Get(banner_capping_time_reload).FloatValueOr(15.0f);
}
float InterCappingTime() {
    return Get(inter_capping_time).FloatValueOr(30.0f);
}
float PreloadInterTime() {
    return Get(preload_inter_time).FloatValueOr(3.0f);
}
float OpenAppCappingTime() {
    return Get(open_app_capping_time).FloatValueOr(30.0f);
}
bool ShowAppOpenAd() {
    return Get(show_app_open_ad).BooleanValueOr(true);
}
bool ShowAoaHideApp() {
    return Get(show_aoa_hide_app).BooleanValueOr(true);
}
bool IsJetpackFree1st() {
    return Get(is_jetpack_free_1st).BooleanValueOr(true);
}
float ChefScanAreaConfigSeconds() {
    return Get(ChefScanAreaConfig).FloatValueOr(2.0f);
}

} // namespace game::FirebaseKeys
