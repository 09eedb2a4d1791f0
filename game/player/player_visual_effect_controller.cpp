/*
 * Shows one named effect at a time by chaining two delayed calls: PlayEffect hides the effect
 * shown before and schedules the enable, whose callback shows the new one and schedules the
 * disable. Both callbacks read CurrentEffectSpecial when they run, so pending calls are killed
 * before a new chain starts.
 */
#include "game/player/player_visual_effect_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace game {

const PlayerVisualEffectController::VFX* PlayerVisualEffectController::find(const std::string& name) const {
    for (const VFX& v : VisualEffectList) {
        if (v.EffectName == name) {
            return &v;
        }
    }
    return nullptr;
}

void PlayerVisualEffectController::PlayEffect(const std::string& effectName, std::function<void()> onStart,
                                              std::function<void()> onEnd) {
    const VFX* entry = find(effectName);
    if (!entry) {
        engine::log::warning("Player effect " + effectName + " is not in the effect list");
        return;
    }
    if (auto* shown = CurrentEffectSpecial.get()) {
        shown->setActive(false);
    }
    CurrentEffectSpecial = entry->EffectSource;
    CurrentEffectName = effectName;
    enableRoutine_.kill();
    if (!CurrentEffectSpecial) {
        return;
    }
    disableRoutine_.kill();
    // The tween can fire after the component is gone, so the callback holds a weak reference and
    // checks it first.
    engine::Weak<PlayerVisualEffectController> self(this);
    enableRoutine_ = engine().tweens().delayedCall(entry->DelayEnable, [self, onStart, onEnd] {
        if (!self) {
            return;
        }
        if (onStart) {
            onStart();
        }
        if (auto* effect = self->CurrentEffectSpecial.get()) {
            effect->setActive(true);
        }
        // Looked up again by name, because a pointer into the list could go stale during the
        // delay. An entry no longer found gives a disable delay of 0.
        const VFX* current = self->find(self->CurrentEffectName);
        self->startDisable(current ? current->DelayDisable : 0.0f, onEnd);
    });
}

void PlayerVisualEffectController::startDisable(float delay, std::function<void()> onEnd) {
    engine::Weak<PlayerVisualEffectController> self(this);
    disableRoutine_ = engine().tweens().delayedCall(delay, [self, onEnd] {
        if (!self) {
            return;
        }
        if (onEnd) {
            onEnd();
        }
        if (auto* effect = self->CurrentEffectSpecial.get()) {
            effect->setActive(false);
        }
    });
}

} // namespace game
