/*
 * Subscribes to the cut-scene signals on start, unsubscribes on destruction, and switches the
 * listed objects in between. Without an injected bus, start() subscribes to nothing.
 */
#include "game/shell/services/cut_scene_manager.h"

namespace game {

void CutSceneManager::start() {
    if (!signalBus) {
        return;
    }
    signalBus->Subscribe<&CutSceneManager::OnOpenCutscene>(this);
    signalBus->Subscribe<&CutSceneManager::OnHideCutScene>(this);
    subscribed_ = true;
}

void CutSceneManager::onDestroy() {
    if (subscribed_) {
        signalBus->TryUnsubscribe<&CutSceneManager::OnOpenCutscene>(this);
        signalBus->TryUnsubscribe<&CutSceneManager::OnHideCutScene>(this);
        subscribed_ = false;
    }
}

// Entries whose object has been destroyed are skipped, so the list needs no tidying.
void CutSceneManager::setListed(bool active) {
    for (auto& object : ListDisableObjects) {
        if (object) {
            object->setActive(active);
        }
    }
}

void CutSceneManager::PlayIntroCutscene() {
    if (cutsceneServices) {
        cutsceneServices->PlayCutSceneByName("Cutscene_01", nullptr, nullptr).forget();
    }
}

} // namespace game
