/*
 * Gives the chef's behaviours their common helpers: finding the chef, steering the agent, blending
 * animations, turning and reading the tuning. The movement and animation helpers quietly do
 * nothing when their parts are absent, while Config throws.
 */
#include "game/npc/chef/chief_properties.h"

#include "engine/scene/transform.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace game {

ChiefBehaviourController* ChiefBehaviourBase::Chef() {
    if (ChiefBehaviourController* chef = bot.get()) {
        return chef;
    }
    auto* chef = gameObject().getComponentInParent<ChiefBehaviourController>(true);
    if (chef) {
        InitComponents(*chef);
    }
    return chef;
}

void ChiefBehaviourBase::StopWalking() {
    if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
        nav->SetNavMeshDestination(nullptr);
    }
}

void ChiefBehaviourBase::StandStill() {
    ChiefBehaviourController* chef = bot.get();
    if (BotNavMeshHandler* nav = botNavMeshHandler.get(); nav && chef) {
        nav->SetNavMeshDestination(&chef->gameObject());
    }
}

void ChiefBehaviourBase::CrossFade(std::string_view state, float seconds) {
    if (AnimBase* anim = animBase.get()) {
        anim->CrossFadeAnim(state, seconds);
    }
}

void ChiefBehaviourBase::LookAtFlat(const engine::GameObject& target, float y) {
    ChiefBehaviourController* chef = bot.get();
    if (!chef) {
        return;
    }
    engine::Transform& body = chef->transform();
    const engine::Vector3 at = target.transform().position();
    const engine::Vector3 direction = engine::Vector3{at.x, y, at.z} - body.position();
    // With no horizontal offset atan2(0, 0) would give 0 and snap the chef round to +z, so the
    // current facing is kept.
    if (std::fabs(direction.x) < 1e-6f && std::fabs(direction.z) < 1e-6f) {
        return;
    }
    // Only x and z enter the angle: a target 2 units along +x gives atan2(2, 0), a quarter turn
    // about the up axis, whatever y was passed.
    body.setRotation(glm::angleAxis(std::atan2(direction.x, direction.z), engine::kUp));
}

const ChiefDataConfig& ChiefBehaviourBase::Config() const {
    if (!dataConfig) {
        throw std::logic_error("The chef has no tuning (chiefDataConfig)");
    }
    return *dataConfig;
}

} // namespace game
