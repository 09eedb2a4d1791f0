/*
 * Swaps two lists of world objects around the end of the tutorial. The first list is hidden at
 * start; when OnTutorialCompleteAll arrives, the second is hidden and the first shown. The arrow
 * hint is independent of this and copies its target's position plus an offset.
 */
#include "game/tutorial/tutorial_manager.h"

#include "engine/log/log.h"
#include "game/world/world_signals.h"

namespace game {

namespace {

void SetAllActive(const std::vector<engine::Weak<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        // Objects destroyed since the list was filled give null here and are skipped.
        if (auto* o = object.get()) {
            o->setActive(active);
        }
    }
}

} // namespace

void TutorialManager::start() {
    if (signalBus) {
        signalBus->Subscribe<OnTutorialCompleteAll, &TutorialManager::OnTutorialComplete>(this);
        subscribed_ = true;
    } else {
        engine::log::error("TutorialManager has no bus");
    }
    SetAllActive(disableBeforeTut, false);
}

void TutorialManager::onDestroy() {
    if (subscribed_) {
        signalBus->TryUnsubscribe<OnTutorialCompleteAll, &TutorialManager::OnTutorialComplete>(this);
        subscribed_ = false;
    }
}

void TutorialManager::OnTutorialComplete() {
    SetAllActive(disableAfterTut, false);
    SetAllActive(disableBeforeTut, true);
}

void ArrowHintMoving::SetTarget(engine::GameObject* newTarget, engine::Vector3 newOffset) {
    target = newTarget;
    offset = newOffset;
}

void ArrowHintMoving::update() {
    // Once the target is gone the arrow stays at its last position.
    if (const auto* followed = target.get()) {
        transform().setPosition(followed->transform().position() + offset);
    }
}

} // namespace game
