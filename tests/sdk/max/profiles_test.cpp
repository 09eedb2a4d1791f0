/*
 * Checks how an ad profile's name selects the configuration and how that configuration spreads the
 * ad units over the networks. The first tests load the profiles and look at the data alone,
 * without a kit. The later ones start the kit on a loaded profile and follow a show down to the
 * simulated MAX client. A unit's position in its format's list is the index passed to the bridge,
 * so order matters in the expected lists.
 */
#include "sdk/core/qolt_data_reader.h"
#include "sdk/max/max_fixture.h"

namespace sdk::testing {
namespace {

using ::testing::ElementsAre;

std::vector<AD_NETWORK> networksOf(const QOLT_Data& data, AD_TYPE format) {
    std::vector<AD_NETWORK> out;
    // A format with no entry gives a null pointer and so an empty result. Otherwise the networks
    // come in unit order.
    if (const auto* units = data.units(format)) {
        for (const auto& u : *units) {
            out.push_back(u.network);
        }
    }
    return out;
}

std::shared_ptr<QOLT_Data> profile(const std::string& name) {
    KitSettings settings;
    settings.adProfile = name;
    return loadQoltData(settings);
}

TEST(AdProfiles, AProfileNameMustBeAPlainWordToNameAResource) {
    // Letters, digits, a hyphen and an underscore are accepted in these cases. A slash, dots or a
    // space make the whole name fall back to the default resource, with no attempt to strip the
    // bad characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", "QOLT_Data"},           {"max", "QOLT_Data_max"}, {"mixed-2_b", "QOLT_Data_mixed-2_b"},
        {"../secrets", "QOLT_Data"}, {"max/x", "QOLT_Data"},   {"a b", "QOLT_Data"}};
    for (const auto& [name, resource] : cases) {
        EXPECT_EQ(qoltDataResourceFor(name), resource) << name;
    }
    EXPECT_EQ(parseKitSettings(R"({"sdk": {"adProfile": "max"}})").adProfile, "max");
}

TEST(AdProfiles, TheDefaultStaysOnThePlaceholderTheMaxProfileMovesTheGamesUnitsAndTheMixedOneSplitsThem) {
    engine::LogCapture log;
    const auto standard = profile("");
    const auto onMax = profile("max");
    const auto mixed = profile("mixed");
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward, AD_TYPE::MRecs}) {
        SCOPED_TRACE(enumName(format));
        EXPECT_THAT(networksOf(*standard, format), ElementsAre(AD_NETWORK::Base));
        EXPECT_THAT(networksOf(*onMax, format), ElementsAre(AD_NETWORK::Max));
    }
    EXPECT_EQ(onMax->MEDIATION_NETWORK, AD_NETWORK::Max);
    // Two interstitial units: index 0 on MAX and index 1 on the placeholder network.
    EXPECT_THAT(networksOf(*mixed, AD_TYPE::Inter), ElementsAre(AD_NETWORK::Max, AD_NETWORK::Base));
    EXPECT_THAT(networksOf(*mixed, AD_TYPE::Reward), ElementsAre(AD_NETWORK::Max));
    EXPECT_THAT(networksOf(*mixed, AD_TYPE::Aoa), ElementsAre(AD_NETWORK::Base));
    EXPECT_THAT(networksOf(*mixed, AD_TYPE::Banner), ElementsAre(AD_NETWORK::Admob));
    // Checked before the unknown profile is loaded, because that load logs an error of its own.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    // A profile that does not exist falls back to the built-in configuration.
    EXPECT_THAT(networksOf(*profile("nothing"), AD_TYPE::Inter), ElementsAre(AD_NETWORK::Base));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no ad profile QOLT_Data_nothing"));
}

class AdProfilesInTheKit : public MaxFixture {};

TEST_F(AdProfilesInTheKit, TheMaxProfileShowsTheGamesAdsThroughMax) {
    startMax(profile("max"));
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward, AD_TYPE::MRecs}) {
        AdUnitModule* unit = maxUnit(format);
        ASSERT_NE(unit, nullptr) << enumName(format);
        // The object is named after its format, for example InterModule.
        EXPECT_EQ(unit->objectName(), enumName(format) + "Module");
        EXPECT_TRUE(bridge->IsAdLoaded(format, 0)) << enumName(format);
    }
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder(), false, "reward_get_freecoin_200");
    frames(5);
    ASSERT_TRUE(max->onScreen().has_value());
    // The id comes from the loaded profile; the fixture's own configuration would have given
    // max-Reward.
    EXPECT_EQ(max->onScreen()->unitId, "max-reward-0");
    EXPECT_EQ(max->onScreen()->placement, "reward_get_freecoin_200");
}

TEST_F(AdProfilesInTheKit, TheMixedProfileServesEachUnitByItsOwnNetwork) {
    startMax(profile("mixed"));
    EXPECT_EQ(std::string(maxUnit(AD_TYPE::Inter)->className()), "QOLT.AdUnitModuleInter_Max");
    // The profile has no app-open unit on MAX, so the MAX module has no unit module for that
    // format.
    EXPECT_EQ(maxUnit(AD_TYPE::Aoa), nullptr) << "app-open stays on the placeholder";
    Init_& placeholder = bridge->GetModule(AD_NETWORK::Base);
    // Routing is decided per unit, not per format: interstitial 1 goes to the placeholder while
    // interstitial 0 goes to MAX.
    EXPECT_EQ(&bridge->GetModule(AD_TYPE::Inter, 1), &placeholder);
    EXPECT_EQ(&bridge->GetModule(AD_TYPE::Inter, 0), &bridge->GetModule(AD_NETWORK::Max));
    // Both networks hold an interstitial module at once, each for its own unit.
    ASSERT_NE(placeholder.AdUnitModule(AD_TYPE::Inter), nullptr);
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "ad_break");
    frames(5);
    ASSERT_TRUE(max->onScreen().has_value());
    EXPECT_EQ(max->onScreen()->unitId, "max-inter-0");
}

} // namespace
} // namespace sdk::testing
