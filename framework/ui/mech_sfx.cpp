/*
 * Gives buttons sound and particle feedback. MechButton subscribes to its Button's click in awake,
 * and each click plays the sound and turns on the press particles. Pointer events switch the hover
 * particles, with isActiveHover deciding whether entering may show them.
 */
#include "framework/ui/mech_sfx.h"

#include "engine/log/log.h"
#include "framework/audio/audio_service.h"

namespace framework {
namespace {

void SetActive(const std::vector<engine::Weak<engine::GameObject>>& objects, bool active) {
    for (const auto& weak : objects) {
        // Objects are held weakly, so those already destroyed are skipped.
        if (engine::GameObject* o = weak.get()) {
            o->setActive(active);
        }
    }
}

} // namespace

void BaseMechSFX::PlaySfx() const {
    if (sfxName.empty()) {
        engine::log::error(gameObject().name() + " missing sfx");
        return;
    }
    if (AudioService::Instance) {
        AudioService::Instance->PlaySound(sfxName, false, 1.0f, 1.0f);
    }
}

void MechButton::awake() {
    sfxName = "btn_team_menu_select";
    btn_ = gameObject().getComponent<engine::Button>();
    isActiveHover = false;
    // An object without a Button gets no click subscription, and its hover particles are never
    // turned on by the pointer.
    if (engine::Button* button = btn_.get()) {
        click_ = button->onClick.subscribe([this] { OnClick(); });
    }
}

void MechButton::OnClick() {
    PlaySfx();
    SetActive(pressParticles, true);
}

void MechButton::onPointerEnter(const engine::PointerEventData&) {
    const engine::Button* button = btn_.get();
    if (isActiveHover && button && button->isInteractable()) {
        SetActive(hoverParticles, true);
    }
}

// Turns the particles off without asking isActiveHover, so those shown before the flag was cleared
// still go away.
void MechButton::onPointerExit(const engine::PointerEventData&) {
    SetActive(hoverParticles, false);
}

// The default particles and the permission to show hover particles change together; SetActiveHover
// changes the permission alone.
void MechButton::SetDefaultParticleActive(bool active) {
    isActiveHover = active;
    SetActive(defaultParticles, active);
}

void MechButton::EnableAppearParticle() {
    SetActive(appearParticles, true);
}

void MechButton::SetDisableAllFx() {
    SetActive(appearParticles, false);
    SetActive(defaultParticles, false);
    SetActive(pressParticles, false);
    isActiveHover = false;
}

} // namespace framework
