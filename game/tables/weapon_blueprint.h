/*
 * Row layout and reader for the weapon table, which joins a weapon's price and effect figures with
 * its image names and display flags.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"
#include "game/tables/game_enums.h"

#include <string>
#include <string_view>

namespace game {

struct WeaponRecord {
    // The key column here is WeaponID rather than Id, and the same name is used for the member and
    // in the described list.
    static constexpr std::string_view CsvHeaderKey = "WeaponID";
    int WeaponID = 0;
    std::string WeaponName;
    // Named as the table defines it; other services call this column the prefab key (PrefabKey).
    std::string TemplateKey;
    int TimeUseItem = 0;
    int BonusCoins = 0;
    // The member has the same name as its type, so the type is written with game:: to keep the two
    // apart.
    game::PriceType PriceType = game::PriceType::Coins;
    int PriceValue = 0;
    float EffectDuration = 0;
    std::string ImgView;
    std::string BackgroundImage;
    std::string KeyNameLocalize;
    int Priority = 0;
    bool NeedRecycle = false;
    bool IsAvailable = false;
    bool IsShow = false;
};
// A column added to the struct must be added here too, or reflection will not find it.
BOOST_DESCRIBE_STRUCT(WeaponRecord, (),
                      (WeaponID, WeaponName, TemplateKey, TimeUseItem, BonusCoins, PriceType, PriceValue,
                       EffectDuration, ImgView, BackgroundImage, KeyNameLocalize, Priority, NeedRecycle, IsAvailable,
                       IsShow))

// Single-use weapons, keyed by the WeaponName value.
class WeaponBlueprint : public framework::GenericBlueprintReaderByRow<WeaponBlueprint, int, WeaponRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"WeaponData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
