/*
 * Defines the enums that give items, achievements, notices, tutorials, quests, reactions, weapons
 * and prices their numeric identity. Each one has a fixed std::int32_t base, so any 32-bit integer
 * can be cast to it without undefined behaviour, even one that has no enumerator; a cast is
 * therefore no check that a value is known. The Boost.Describe list after each enum is what makes
 * conversion between names and values possible, and it has to be kept in step with the enum by
 * hand.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

// The game's fixed vocabulary. The values are stored in saved data, used as table keys and sent in signals, so every
// value is fixed, gaps included; names are parsed with exact letter case.
namespace game {

enum class FoodItem : std::int32_t {
    // Zero is the empty choice, so a value-initialised FoodItem{} is None and not a food.
    None = 0,
    Carrot = 1,
    Apple = 2,
    Egg = 3,
    Banana = 4,
    Chocolate = 5,
    FrenchFries = 6,
    CheeseSmall = 7,
    Donut = 8,
    Potato = 9,
    PizzaSlice = 10,
    Sandwich = 11,
    Cookies = 12,
    Hotdog = 13,
    Baguette = 14,
    FriedChickenThigh = 15,
    Cake = 16,
    BurgerFull = 17,
    CheeseBig = 18,
    RibsBBQ = 19,
    PizzaFull = 20,
    BeefSteakCooked = 21,
    BeefSteakRaw = 22,
};
// An enumerator missing from this list still compiles, but enum_from_string then fails for its
// name and enum_to_string returns the caller's fallback text.
BOOST_DESCRIBE_ENUM(FoodItem, None, Carrot, Apple, Egg, Banana, Chocolate, FrenchFries, CheeseSmall, Donut, Potato,
                    PizzaSlice, Sandwich, Cookies, Hotdog, Baguette, FriedChickenThigh, Cake, BurgerFull, CheeseBig,
                    RibsBBQ, PizzaFull, BeefSteakCooked, BeefSteakRaw)

enum class AchievementType : std::int32_t {
    None = 0,
    ThrowAtChef = 1,
    FeedBabyRat = 2,
    CollectFirstCheese = 3,
    BreakObject = 4,
    LevelUpBabyRatTo3 = 5,
    Collect10Cheeses = 6,
    StealPizza = 7,
    BreakGlass = 8,
    UseDiscoBall = 9,
    ThrowAtNPCOnce = 10,
    Throw10ObjectsAtNPCOrChef = 11,
    Steal10Pizzas = 12,
    UseAllPistolAmmo = 13,
    BuyPistolAmmo = 14,
    StunNPCWithTaser5Times = 15,
    ShootChefWithPistol5Times = 16,
    Unlock2DecorItems = 17,
    Break15Objects = 18,
    GiantCheeseHeist = 19,
    FoodThief = 20,
    TinyDesigner = 21,
    // Numbering skips 22 here, and later 30 to 39 and 41 to 46. A loop from 1 to 49 would meet
    // integers without an enumerator, so walk the described list instead.
    BreakDishes = 23,
    MasterOfCheese = 24,
    TrashGourmet = 25,
    TechThief = 26,
    TeaseTheChef = 27,
    RaiseAdultRat = 28,
    UnlockAllDecorItems = 29,
    GetHighShelfCheese = 40,
    MischievousSaboteur = 47,
    StealRawMaterials = 48,
    StealCookingUtensils = 49,
};
BOOST_DESCRIBE_ENUM(AchievementType, None, ThrowAtChef, FeedBabyRat, CollectFirstCheese, BreakObject, LevelUpBabyRatTo3,
                    Collect10Cheeses, StealPizza, BreakGlass, UseDiscoBall, ThrowAtNPCOnce, Throw10ObjectsAtNPCOrChef,
                    Steal10Pizzas, UseAllPistolAmmo, BuyPistolAmmo, StunNPCWithTaser5Times, ShootChefWithPistol5Times,
                    Unlock2DecorItems, Break15Objects, GiantCheeseHeist, FoodThief, TinyDesigner, BreakDishes,
                    MasterOfCheese, TrashGourmet, TechThief, TeaseTheChef, RaiseAdultRat, UnlockAllDecorItems,
                    GetHighShelfCheese, MischievousSaboteur, StealRawMaterials, StealCookingUtensils)

enum class NoticeType : std::int32_t {
    // There is no None here: zero is a real notice, so a zero-initialised NoticeType reads as
    // RatKidLevelMax.
    RatKidLevelMax = 0,
    RatKidOrder = 1,
    Quest = 2,
    QuestComplete = 3,
    Warning = 4,
    Safe = 5,
    WrongOrder = 6,
};
BOOST_DESCRIBE_ENUM(NoticeType, RatKidLevelMax, RatKidOrder, Quest, QuestComplete, Warning, Safe, WrongOrder)

enum class PlayerSpecialVFX : std::int32_t { Dance = 0, JumpAir = 1, Shit = 2, Fart = 3 };
// Zero is Dance, so absence of an effect has to be represented outside this enum.
BOOST_DESCRIBE_ENUM(PlayerSpecialVFX, Dance, JumpAir, Shit, Fart)

enum class TutorialType : std::int32_t {
    None = 0,
    TutorialLook = 1,
    TutorialMove = 2,
    TutorialGrab = 3,
    TutorialThrow = 4,
    TutorialFeed = 5,
    TutorialGrabFood = 6,
    TutorialDecor = 7,
    TutorialOpenShop = 8,
    TutorialBuyDiscoBall = 9,
    TutorialThrowAtChef = 10,
};
BOOST_DESCRIBE_ENUM(TutorialType, None, TutorialLook, TutorialMove, TutorialGrab, TutorialThrow, TutorialFeed,
                    TutorialGrabFood, TutorialDecor, TutorialOpenShop, TutorialBuyDiscoBall, TutorialThrowAtChef)

enum class QuestType : std::int32_t {
    // Numbers and names agree from 1 to 30: casting 12 gives Quest12. Casting 31 also compiles but
    // gives a value with no name.
    None = 0,
    Quest1 = 1,
    Quest2 = 2,
    Quest3 = 3,
    Quest4 = 4,
    Quest5 = 5,
    Quest6 = 6,
    Quest7 = 7,
    Quest8 = 8,
    Quest9 = 9,
    Quest10 = 10,
    Quest11 = 11,
    Quest12 = 12,
    Quest13 = 13,
    Quest14 = 14,
    Quest15 = 15,
    Quest16 = 16,
    Quest17 = 17,
    Quest18 = 18,
    Quest19 = 19,
    Quest20 = 20,
    Quest21 = 21,
    Quest22 = 22,
    Quest23 = 23,
    Quest24 = 24,
    Quest25 = 25,
    Quest26 = 26,
    Quest27 = 27,
    Quest28 = 28,
    Quest29 = 29,
    Quest30 = 30,
};
BOOST_DESCRIBE_ENUM(QuestType, None, Quest1, Quest2, Quest3, Quest4, Quest5, Quest6, Quest7, Quest8, Quest9, Quest10,
                    Quest11, Quest12, Quest13, Quest14, Quest15, Quest16, Quest17, Quest18, Quest19, Quest20, Quest21,
                    Quest22, Quest23, Quest24, Quest25, Quest26, Quest27, Quest28, Quest29, Quest30)

enum class SpecialReaction : std::int32_t {
    // Numbers do not line up with WeaponName despite shared names: Cockroach is 7 here and 5
    // there, Tornado 8 and 6, Storm 9 and 18. Convert with an explicit mapping, not a cast.
    None = 0,
    Electric = 1,
    Dance = 2,
    Slip = 3,
    Fart = 4,
    Burnt = 5,
    GotExploded = 6,
    Cockroach = 7,
    Tornado = 8,
    Storm = 9,
    Webbed = 10,
    // Spelled with a small b, whereas WeaponName has GasBlast; with exact-case parsing, neither
    // name is accepted for the other enum.
    Gasblast = 11,
};
BOOST_DESCRIBE_ENUM(SpecialReaction, None, Electric, Dance, Slip, Fart, Burnt, GotExploded, Cockroach, Tornado, Storm,
                    Webbed, Gasblast)

enum class WeaponName : std::int32_t {
    None = 0,
    Electric = 1,
    DiscoBall = 2,
    Dynamite = 3,
    Shit = 4,
    Cockroach = 5,
    Tornado = 6,
    // Separate from GasBlast, which is 10.
    Gas = 7,
    DuckBazooka = 8,
    PeelBoom = 9,
    GasBlast = 10,
    SpudGun = 11,
    EggsGun = 12,
    FireBall = 13,
    WizardStaff = 14,
    WebTrap = 15,
    TimeSlow = 16,
    LongBow = 17,
    Storm = 18,
};
BOOST_DESCRIBE_ENUM(WeaponName, None, Electric, DiscoBall, Dynamite, Shit, Cockroach, Tornado, Gas, DuckBazooka,
                    PeelBoom, GasBlast, SpudGun, EggsGun, FireBall, WizardStaff, WebTrap, TimeSlow, LongBow, Storm)

enum class BreakItem : std::int32_t {
    None = 0,
    FlowerVase = 1,
    HandWashBottle = 2,
    HouseholdBox = 3,
    IPad = 4,
    Phone = 5,
    PorcelainBowl = 6,
    PorcelainPlate = 7,
    SmallTrashCan = 8,
    WaterGlass = 9,
    FlowerPot = 10,
};
BOOST_DESCRIBE_ENUM(BreakItem, None, FlowerVase, HandWashBottle, HouseholdBox, IPad, Phone, PorcelainBowl,
                    PorcelainPlate, SmallTrashCan, WaterGlass, FlowerPot)

enum class PriceType : std::int32_t { Coins = 0, Reward = 1 };
// Coins is zero, so a value-initialised PriceType means a coin price.
BOOST_DESCRIBE_ENUM(PriceType, Coins, Reward)

} // namespace game
