/*
 * Fixes the kit's configuration rules: the numbers and names of its enums, the defaults of a new
 * QOLT_Data, the lookups over its unit lists and the two JSON readers. parseQoltData turns asset
 * text into data and throws a runtime_error naming the field it refuses. The keys take a separate
 * path: parseKitSettings or loadKitSettings reads them, and loadQoltData puts them on top of the
 * built-in asset.
 */
#include "sdk/core/qolt_data.h"
#include "sdk/core/qolt_data_reader.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace sdk {
namespace {

// Sets the two fields the lookups depend on and leaves the rest at their defaults.
AdUnitData unit(AD_NETWORK network, std::string id) {
    AdUnitData u;
    u.network = network;
    u.UnitId = std::move(id);
    return u;
}

TEST(AdVocabulary, ValuesAndNamesAreTheKitsOwn) {
    EXPECT_EQ(static_cast<int>(AD_TYPE::NativeOverlay), 7);
    EXPECT_EQ(static_cast<int>(AD_TYPE::MRecs), 5);
    EXPECT_EQ(static_cast<int>(AD_NETWORK::Pangle), 5);
    EXPECT_EQ(static_cast<int>(AdUnitState::Interupt), 6);
    EXPECT_EQ(static_cast<int>(AdUnitEvent::OnPreOpen), 9);
    EXPECT_EQ(static_cast<int>(AdUnitEvent::OnShowed), 2);
    EXPECT_EQ(static_cast<int>(AdUnitEvent::OnLoad), 11);
    EXPECT_EQ(static_cast<int>(BannerPosition::Custom), -1);
    EXPECT_EQ(enumName(AD_TYPE::MRecs), "MRecs");
    EXPECT_EQ(enumName(AdUnitState::Interupt), "Interupt");
    EXPECT_EQ(parseEnum<AD_NETWORK>("IronSource"), AD_NETWORK::IronSource);
    // Names match by exact case and an unknown one gives no value; the same rule makes the reader
    // refuse "max" further down.
    EXPECT_EQ(parseEnum<AD_NETWORK>("ironsource"), std::nullopt);
}

TEST(QOLT_Data, ANewAssetHasTheConstructorDefaults) {
    QOLT_Data data;
    for (AD_TYPE format : kAllAdTypes) {
        // Stops the test on null, because the next line follows the pointer.
        ASSERT_NE(data.units(format), nullptr) << enumName(format);
        EXPECT_TRUE(data.units(format)->empty());
        EXPECT_TRUE(data.KeepTryReload.at(format));
    }
    EXPECT_EQ(data.BannerPosition, BannerPosition::CenterLeft);
    EXPECT_EQ(data.MrecsPosition, BannerPosition::Centered);
    EXPECT_EQ(data.CollapsePosition, BannerPosition::Centered);
    EXPECT_EQ(data.ad_impression_key, "ad_impression");
    EXPECT_EQ(data.MEDIATION_NETWORK, AD_NETWORK::Base);
}

TEST(QOLT_Data, UnitIdsKeepListOrderAndFilterByNetwork) {
    QOLT_Data data;
    data.adUnits[AD_TYPE::Banner].AdUnitDatas = {unit(AD_NETWORK::Admob, "A"), unit(AD_NETWORK::Max, "B"),
                                                 unit(AD_NETWORK::Admob, "C")};
    EXPECT_EQ(data.getAdUnitIds(AD_TYPE::Banner, AD_NETWORK::Admob), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(data.getAdUnitIds(AD_TYPE::Banner), (std::vector<std::string>{"A", "B", "C"}));
    // The index counts over the whole list and not within one network: entry 1 is "B", a Max unit,
    // though two Admob units surround it.
    EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Banner, 1), AD_NETWORK::Max);
    EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Banner, std::string("C")), AD_NETWORK::Admob);
    EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Banner, 3), AD_NETWORK::Base) << "out of range answers the placeholder";

    data.adUnits.erase(AD_TYPE::Inter);
    // Asked while the format is missing, hence before units() below, which puts an empty list
    // back.
    EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Inter, 0), AD_NETWORK::Base);
    EXPECT_TRUE(data.getAdUnitIds(AD_TYPE::Inter).empty());
    EXPECT_NE(data.units(AD_TYPE::Inter), nullptr) << "asking adds the missing format";
}

TEST(QOLT_DataReader, ReadsEveryRunTimeField) {
    // The values differ from the defaults where those are known, so a field passed over would
    // show: BannerPosition would stay CenterLeft and KeepTryReload for Banner would stay true.
    const QOLT_Data data = parseQoltData(R"({
        "NativeTrickRate": 7, "ad_impression_key": "paid", "IsMediationDebugger": true, "MEDIATION_NETWORK": "Max",
        "adUnits": { "Inter": [ { "network": "IronSource", "UnitId": "x2" },
                                { "network": "Admob", "UnitId": "a", "ViewTemplate": "AD/AdNative",
                                  "Size": [2, 3], "Position": [0.5, 0.25], "isAutoLoad": false } ] },
        "KeepTryReload": { "Banner": false },
        "BannerPosition": "TopCenter", "MrecsPosition": "Custom", "CollapsePosition": "BottomRight",
        "BannerDefaultShow": true, "MrecsDefaultShow": true, "IsAdptiveBanner": true,
        "FirebaseRemoteDatas": { "z": "1", "a": "2" }, "NO_ADS": true, "NoReward": true })");
    EXPECT_EQ(data.NativeTrickRate, 7);
    EXPECT_EQ(data.ad_impression_key, "paid");
    EXPECT_TRUE(data.IsMediationDebugger);
    EXPECT_EQ(data.MEDIATION_NETWORK, AD_NETWORK::Max);
    const auto& inter = *data.units(AD_TYPE::Inter);
    ASSERT_EQ(inter.size(), 2u);
    EXPECT_EQ(inter[0].network, AD_NETWORK::IronSource);
    // This unit leaves isAutoLoad out and gets true; the explicit false of the second unit is
    // kept.
    EXPECT_TRUE(inter[0].isAutoLoad);
    EXPECT_EQ(inter[1].ViewTemplate, "AD/AdNative");
    // Size and Position are two-element arrays read as x, then y. Checking y proves that the
    // second element is used and not the first one twice.
    EXPECT_FLOAT_EQ(inter[1].Size.y, 3.0f);
    EXPECT_FLOAT_EQ(inter[1].Position.y, 0.25f);
    EXPECT_FALSE(inter[1].isAutoLoad);
    EXPECT_TRUE(data.units(AD_TYPE::Reward)->empty()) << "formats the asset leaves out stay empty";
    EXPECT_FALSE(data.KeepTryReload.at(AD_TYPE::Banner));
    // The asset names only Banner under KeepTryReload, so the entries are laid over the defaults
    // and do not replace the whole map.
    EXPECT_TRUE(data.KeepTryReload.at(AD_TYPE::Inter));
    EXPECT_EQ(data.BannerPosition, BannerPosition::TopCenter);
    EXPECT_EQ(data.MrecsPosition, BannerPosition::Custom);
    EXPECT_EQ(data.CollapsePosition, BannerPosition::BottomRight);
    EXPECT_TRUE(data.BannerDefaultShow && data.MrecsDefaultShow && data.IsAdptiveBanner && data.NO_ADS &&
                data.NoReward);
    ASSERT_EQ(data.FirebaseRemoteDatas.size(), 2u);
    // "z" was written before "a"; a container sorted by key would put "a" first.
    EXPECT_EQ(data.FirebaseRemoteDatas.entries()[0].first, "z") << "remote defaults keep the asset's order";
}

TEST(QOLT_DataReader, RejectsMalformedFieldsNamingThem) {
    struct Case {
        const char* json;
        // Text the error message has to contain. For a nested field it is the path, such as
        // adUnits.Inter[0].UnitId, with the format, the position in the list and the field.
        const char* names;
    };
    // 30000 levels against a limit of 64. The string is a named local because Case keeps only the
    // pointer from c_str(), which must stay valid through the loop.
    const std::string deep = R"({"adUnits": )" + std::string(30000, '[') + std::string(30000, ']') + "}";
    for (const Case c : {
             // Cut to 32 bits, the large numbers would look harmless: 4294967297 is 2^32 + 1 and
             // would become 1, 18446744073709551615 would become -1, and -2147483649 would become
             // 2147483647. 1e3 is refused although its value is whole, because it is written as a
             // floating-point number.
             Case{"[]", "not a JSON object"},
             Case{deep.c_str(), "nests deeper than 64 levels"},
             Case{"{", "not a JSON object"},
             Case{R"({"MEDIATION_NETWORK": "max"})", "MEDIATION_NETWORK"},
             Case{R"({"BannerPosition": 3})", "BannerPosition"},
             Case{R"({"adUnits": {"Interstitial": []}})", "adUnits.Interstitial"},
             Case{R"({"adUnits": {"Inter": [{"network": "Base"}]}})", "adUnits.Inter[0].UnitId"},
             Case{R"({"adUnits": {"Inter": [{"UnitId": "a", "Size": [1]}]}})", "adUnits.Inter[0].Size"},
             Case{R"({"NO_ADS": "yes"})", "NO_ADS"},
             Case{R"({"NativeTrickRate": 1.5})", "NativeTrickRate"},
             // Out of the 32-bit range: never wrapped into it.
             Case{R"({"NativeTrickRate": 4294967297})", "NativeTrickRate"},
             Case{R"({"NativeTrickRate": 18446744073709551615})", "NativeTrickRate"},
             Case{R"({"NativeTrickRate": -2147483649})", "NativeTrickRate"},
             Case{R"({"NativeTrickRate": 1e3})", "NativeTrickRate"},
             Case{R"({"FirebaseRemoteDatas": {"k": 1}})", "FirebaseRemoteDatas.k"},
         }) {
        try {
            parseQoltData(c.json);
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            // Searches for the name inside the message, which leaves the rest of the wording free
            // to change.
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(QOLT_DataReader, TakesKeysFromTheSettingsAndNeverFromTheAsset) {
    const auto settings = parseKitSettings(R"({"sdk": {"AppLovin_SDK_Key": "k1", "AppFlyer_DevKey": "k2",
                                                        "Facebook_AppID": "k3"}})");
    // Starts from the built-in asset and fills in the three keys from the settings.
    const auto data = loadQoltData(settings);
    EXPECT_EQ(data->AppLovin_SDK_Key, "k1");
    EXPECT_EQ(data->AppFlyer_DevKey, "k2");
    EXPECT_EQ(data->Facebook_AppID, "k3");

    // A key inside the asset is no error: the text parses, and the field simply stays empty.
    const QOLT_Data fromAsset = parseQoltData(R"({"AppLovin_SDK_Key": "leaked"})");
    EXPECT_TRUE(fromAsset.AppLovin_SDK_Key.empty());
}

TEST(KitSettings, AMissingOrMalformedFileGivesNoKeys) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto path = dir / "sdk_settings_test.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. The key holds a number where text is expected and is passed over.
    std::ofstream(path) << R"({"sdk": {"AppLovin_SDK_Key": 5}})";
    EXPECT_TRUE(loadKitSettings(path).AppLovin_SDK_Key.empty());
    std::filesystem::remove(path);
    // With the file gone, loading still returns settings, just without keys, and does not throw.
    EXPECT_TRUE(loadKitSettings(path).AppLovin_SDK_Key.empty());
    EXPECT_TRUE(parseKitSettings("{}").AppFlyer_DevKey.empty());
    // Well formed, and the reader would pass over the key's value, yet too deep to be parsed at all.
    const std::string deep =
        R"({"sdk": {"AppLovin_SDK_Key": )" + std::string(30000, '[') + std::string(30000, ']') + "}}";
    // Passing over a bad value needs a document that could be parsed; text nested past the limit
    // is refused with an exception instead.
    EXPECT_THROW(parseKitSettings(deep), std::runtime_error);
}

TEST(QOLT_DataReader, TheBuiltInAssetGivesEveryFormatTheGameShowsAUnit) {
    // Empty settings are enough here, since the units and remote defaults come from the asset and
    // not from the keys.
    const auto data = loadQoltData(KitSettings{});
    for (AD_TYPE format : kAllAdTypes) {
        EXPECT_FALSE(data->units(format)->empty()) << enumName(format);
    }
    for (const char* key : {"ads_break_capping_time", "inter_capping_time", "banner_capping_time_reload",
                            "preload_inter_time", "open_app_capping_time", "show_app_open_ad", "show_aoa_hide_app",
                            "is_jetpack_free_1st", "ChefScanAreaConfig", "show_native"}) {
        // Only the presence of each key is checked, so a default may change freely, while renaming
        // or dropping a key fails here.
        EXPECT_NE(data->FirebaseRemoteDatas.find(key), nullptr) << key;
    }
}

} // namespace
} // namespace sdk
