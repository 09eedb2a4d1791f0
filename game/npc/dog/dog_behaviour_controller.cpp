#include "game/npc/dog/dog_behaviour_controller.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "game/npc/dog/dog_behaviours.h"
#include "game/npc/field_of_view.h"

namespace game {

void DogBehaviourController::start() {
    BotBehaviourController::start();
    if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>()) {
        agent->setSpeed(dogDataConfig.BaseSpeed);
    }
    if (auto* sight = gameObject().getComponent<FieldOfView>()) {
        sight->ViewRadius = dogDataConfig.FiewOfViewRadius;
        sight->ViewAngle = dogDataConfig.FiewOfViewAngle;
    }
    ShowBehaviourName();
}

void DogBehaviourController::ShowBehaviourName() {
    engine::Text* label = behaviourTextTrenDau.get();
    engine::GameObject* current = CurrentBehaviour();
    if (label && current) {
        label->text = current->name();
    }
}

bool DogBehaviourController::ChasingOrResting() const {
    // The rest blocks switching only from its entry, a frame after the chase ended: a sighting in that frame
    // would start a new chase at once instead of the rest.
    engine::GameObject* current = CurrentBehaviour();
    return current && (current->getComponent<DogChaseBehaviour>() || current->getComponent<DogTiredBehaviour>());
}

void DogBehaviourController::SetTarget(engine::GameObject* seen) {
    target_ = seen;
    if (ChasingOrResting()) {
        return;
    }
    SwitchBehaviour<DogChaseBehaviour>();
}

void DogBehaviourController::Alert(engine::Transform& alertPos) {
    if (ChasingOrResting()) {
        return;
    }
    if (auto* alert = GetBehaviour<DogAlertBehaviour>()) {
        alert->alertPosition = &alertPos.gameObject();
    }
    SwitchBehaviour<DogAlertBehaviour>();
}

} // namespace game
