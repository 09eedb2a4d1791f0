/*
 * Defines the signals about levels, experience, decor, currency and chat bubbles, with the named
 * text arguments a bubble carries. Decor signals pair an id or a position with a tab, and the tab
 * defaults to Door.
 */
#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"
#include "game/shell/signals/button_type.h"
#include "game/world/tab_type.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// One named argument of a localized text.
struct LocalizeParam {
    LocalizeParam() = default;
    // Both strings are taken by value and moved in, so temporaries are not copied.
    LocalizeParam(std::string paramKey, std::string paramValue)
        : paramKey(std::move(paramKey)), paramValue(std::move(paramValue)) {}
    std::string paramKey;
    std::string paramValue;
};

struct LevelUpSignal {
    std::int32_t Level = 0;
};

struct ExpChangedSignal {
    float OldValue = 0.0f;
    float NewValue = 0.0f;
    bool IsLevelUp = false;
};

struct ExitDecorMode {};

struct ChooseDecorSignal {
    engine::Vector3 Pos{0.0f};
    engine::Weak<engine::Transform> LookAtTransform;
    // Written with game:: because inside the struct the member hides the type of the same name.
    game::TabType TabType = game::TabType::Door;
};

struct OnChangeDecorTabSignal {
    TabType tabType = TabType::Door;
};

struct UnlockDecorSignal {
    std::int32_t DecorId = 0;
    game::TabType TabType = game::TabType::Door;
};

struct SelectDecorSignal {
    std::int32_t DecorId = 0;
    game::TabType TabType = game::TabType::Door;
};

struct OnNotEnoughMoneyDecorSignal {};

// A change of a saved currency; AdditionalValue is new minus old.
struct OnLocalDataChangeSignal {
    // A coin balance going from 100 to 70 is sent as Coin with AdditionalValue -30.
    game::LocalCurrencyType LocalCurrencyType = game::LocalCurrencyType::Coin;
    std::int32_t AdditionalValue = 0;
};

struct ShowBubbleChatSignal {
    std::int32_t ID = 0;
    std::vector<LocalizeParam> Params;
};

} // namespace game
