#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Named effects on the rat, each shown after its enable delay and hidden after its disable delay (game time).
class PlayerVisualEffectController : public engine::Component {
public:
    struct VFX {
        std::string EffectName;
        engine::Weak<engine::GameObject> EffectSource;
        float DelayEnable = 0.0f;
        float DelayDisable = 0.0f;
    };

    std::vector<VFX> VisualEffectList;
    engine::Weak<engine::GameObject> CurrentEffectSpecial;
    std::string CurrentEffectName;

    // A name the list does not hold is logged and changes nothing.
    void PlayEffect(const std::string& effectName, std::function<void()> onStart = {},
                    std::function<void()> onEnd = {});

private:
    const VFX* find(const std::string& name) const;
    void startDisable(float delay, std::function<void()> onEnd);

    engine::Tween enableRoutine_;
    engine::Tween disableRoutine_;
};

} // namespace game
