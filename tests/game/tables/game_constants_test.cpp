/*
 * Pins the numbers and texts that the tables and saved data depend on: enum values, enum names as
 * text, animation and sound names, and the camera sensitivity range. Enum values are collected
 * through Boost.Describe and compared with ranges written out here, so a member added, removed or
 * renumbered fails a test. Names go through the same converters that turn text into enums and
 * back.
 */
#include "framework/tables/type_converter.h"
#include "game/tables/game_constants.h"
#include "game/tables/game_enums.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>
#include <set>

namespace game {
namespace {

// Gathers the values at compile time from the enum's description, in the order they are described.
// A member left out of the description is therefore missing here too.
template <class E>
std::vector<int> ValuesOf() {
    std::vector<int> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto e) { values.push_back(static_cast<int>(e.value)); });
    return values;
}

// Both ends are included: Range(0, 3) gives 0, 1, 2, 3. When `from` is above `to` the result is
// empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) {
        values.push_back(v);
    }
    return values;
}

TEST(GameEnums, ValuesAreFixedGapsIncluded) {
    // The list is 0 to 21, 23 to 29, then 40, 47, 48 and 49, which makes 22 + 7 + 4 = 33 values.
    // The numbers 22, 30 to 39 and 41 to 46 belong to no member, and closing a gap would shift the
    // values after it.
    std::vector<int> achievements = Range(0, 21);
    for (int v : Range(23, 29)) {
        achievements.push_back(v);
    }
    achievements.insert(achievements.end(), {40, 47, 48, 49});
    EXPECT_EQ(ValuesOf<AchievementType>(), achievements);
    EXPECT_EQ(ValuesOf<FoodItem>(), Range(0, 22));
    EXPECT_EQ(ValuesOf<NoticeType>(), Range(0, 6));
    EXPECT_EQ(ValuesOf<PlayerSpecialVFX>(), Range(0, 3));
    EXPECT_EQ(ValuesOf<TutorialType>(), Range(0, 10));
    EXPECT_EQ(ValuesOf<QuestType>(), Range(0, 30));
    EXPECT_EQ(ValuesOf<SpecialReaction>(), Range(0, 11));
    EXPECT_EQ(ValuesOf<WeaponName>(), Range(0, 18));
    EXPECT_EQ(ValuesOf<BreakItem>(), Range(0, 10));
    EXPECT_EQ(ValuesOf<PriceType>(), Range(0, 1));
}

TEST(GameEnums, NamesParseWithExactCase) {
    using framework::ConvertFromString;
    using framework::ConvertToString;
    EXPECT_EQ(ConvertFromString<SpecialReaction>("GotExploded"), SpecialReaction::GotExploded);
    // Two enums spell this word differently: SpecialReaction has "Gasblast" and WeaponName has
    // "GasBlast". Neither spelling can be unified without breaking text that uses the other.
    EXPECT_EQ(ConvertFromString<SpecialReaction>("Gasblast"), SpecialReaction::Gasblast);
    EXPECT_THROW(ConvertFromString<SpecialReaction>("GasBlast"), framework::TypeConversionException);
    EXPECT_EQ(ConvertFromString<WeaponName>("GasBlast"), WeaponName::GasBlast);
    EXPECT_EQ(ConvertFromString<BreakItem>("IPad"), BreakItem::IPad);
    EXPECT_THROW(ConvertFromString<BreakItem>("Ipad"), framework::TypeConversionException);
    EXPECT_EQ(ConvertFromString<PriceType>("Reward"), PriceType::Reward);
    // Text holding a number is accepted as the member with that value, so "0" reads as Coins while
    // "coins" is refused.
    EXPECT_EQ(ConvertFromString<PriceType>("0"), PriceType::Coins);
    EXPECT_THROW(ConvertFromString<PriceType>("coins"), framework::TypeConversionException);
    EXPECT_EQ(ConvertToString(QuestType::Quest17), "Quest17");
    // 22 lies in a gap of the enum, so there is no name to give and the number itself is written.
    EXPECT_EQ(ConvertToString(static_cast<AchievementType>(22)), "22");
    EXPECT_EQ(ConvertToString(AchievementType::GetHighShelfCheese), "GetHighShelfCheese");
}

TEST(GameConstants, ValuesThatDifferFromTheirNames) {
    EXPECT_EQ(ChefAnim::Chef_Clean, "Chef_CleanUp");
    EXPECT_EQ(ChefAnim::AnimParam_HitReaction, "HitReaction");
    EXPECT_EQ(CustomerAnim::Tired, "Idletired");
    EXPECT_EQ(CustomerAnim::ChuiBay, "Telloff");
    EXPECT_EQ(CustomerAnim::Happy, "Idlehappy");
    EXPECT_EQ(CustomerAnim::Afraid, "Idleafraid");
    EXPECT_EQ(CustomerAnim::Electric, "Electrocuted");
    EXPECT_EQ(PlayerAnim::JumpHoldGun, "JumpingHoldingGun");
    EXPECT_EQ(PlayerAnim::JumpHoldItem, "JumpingHoldingItem");
    EXPECT_EQ(PlayerAnim::ThrowItem, "Throw");
    EXPECT_EQ(RatKidAnim::RatKidIdleRequire, "IdleRequire");
    EXPECT_EQ(Grade::APlusGrade, "a_plus_grade");
    EXPECT_EQ(Grade::CReward, "rw_cheese_icon");
    EXPECT_EQ(ObjectTag::PlayerTag, "Player");
    EXPECT_EQ(RatChildRequireConfig::TimeToStartOrder, 60);
    EXPECT_EQ(RatChildRequireConfig::TimeToEndOrder, 60);
    EXPECT_EQ(RatChildRequireConfig::TimeToNextOrder, 30);
}

TEST(GameConstants, SensitivityRangeGivesTheCameraSpeeds) {
    // A setting from 0 to 1 is scaled by the span and added to the base. Horizontally that runs
    // from 90 to 90 + 270 = 360, vertically from 0.5 to 0.5 + 2 = 2.5.
    auto horizontal = [](float v) { return Sensitive::SenX + v * Sensitive::SenMaxDiffX; };
    auto vertical = [](float v) { return Sensitive::SenY + v * Sensitive::SenMaxDiffY; };
    EXPECT_FLOAT_EQ(horizontal(0), 90.0f);
    EXPECT_FLOAT_EQ(vertical(0), 0.5f);
    EXPECT_FLOAT_EQ(horizontal(1), 360.0f);
    EXPECT_FLOAT_EQ(vertical(1), 2.5f);
}

TEST(GameConstants, SoundNamesAreUniqueAndPrefixedByKind) {
    // The set drops duplicates, so its size equals the array's size only if no name occurs twice.
    std::set<std::string_view> unique(std::begin(SoundNames), std::end(SoundNames));
    EXPECT_EQ(std::size(SoundNames), 56u);
    EXPECT_EQ(unique.size(), 56u);
    int music = 0;
    for (auto name : SoundNames) {
        music += name.starts_with("BGM_") ? 1 : 0;
        EXPECT_TRUE(name.starts_with("BGM_") || name.starts_with("SFX_")) << name;
    }
    // With 56 names in total and each one carrying one of the two prefixes, 4 music names leave 52
    // effects.
    EXPECT_EQ(music, 4);
    EXPECT_EQ(Sound::SFX_ImpactHit_Female, "SFX_ImpactHit_Female");
    EXPECT_EQ(Sound::SFX_JetpackFlyLowEnergy, "SFX_JetpackFlyLowEnergy");
}

} // namespace
} // namespace game
