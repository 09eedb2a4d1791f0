/*
 * Presses the home screen's Play button once for a run without a player. A hook on the update
 * phase polls until the screen is ready, opaque and unlocked and its button can be used, then
 * presses it and disconnects.
 */
#include "game/shell/scenes/autoplay.h"

#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/ui/home/home_screen.h"

namespace game {

Autoplay::Autoplay(engine::Engine& engine) : engine_(engine) {
    frame_ = engine_.addPhaseHook(engine::FramePhase::Update, [this] { check(); });
}

void Autoplay::check() {
    if (pressed_) {
        return;
    }
    auto* home = engine_.scenes().findObjectOfType<HomeScreenView>();
    // The play button shows once the mode cells have popped in.
    if (!home || !home->IsReadyToUse() || home->Alpha() < 1.0f || home->InputLocked() || !home->playBtn ||
        !home->playBtn->gameObject().activeInHierarchy() || !home->playBtn->isInteractable()) {
        return;
    }
    // Set before the press, so a check reached from inside press() returns at once.
    pressed_ = true;
    engine::log::info("Autoplay: tap Play");
    home->playBtn->press();
    frame_.disconnect();
}

} // namespace game
