#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

#include <string>
#include <vector>

namespace framework {

// Plays one sound by asset key through the audio service; components get nothing injected, so it goes through
// AudioService::Instance.
class BaseMechSFX : public engine::Component {
public:
    std::string sfxName;

protected:
    // Logs "<object> missing sfx" instead of playing when no sound is named.
    void PlaySfx() const;
};

// Button feedback: a click sound and particle objects for its default, appear, hover and press states.
class MechButton : public BaseMechSFX, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    std::vector<engine::Weak<engine::GameObject>> defaultParticles;
    std::vector<engine::Weak<engine::GameObject>> appearParticles;
    std::vector<engine::Weak<engine::GameObject>> hoverParticles;
    std::vector<engine::Weak<engine::GameObject>> pressParticles;
    bool isActiveHover = false;

    engine::Button* Btn() const { return btn_.get(); }

    void onPointerEnter(const engine::PointerEventData& event) override;
    void onPointerExit(const engine::PointerEventData& event) override;

    void SetDefaultParticleActive(bool active);
    void EnableAppearParticle();
    void SetDisableAllFx();
    void SetActiveHover(bool active) { isActiveHover = active; }

protected:
    void awake() override;
    void onDestroy() override { click_.disconnect(); }

private:
    void OnClick();

    engine::Weak<engine::Button> btn_;
    engine::Connection click_;
};

// Plays its sound when the pointer enters.
class MechPointerEvent : public BaseMechSFX, public engine::IPointerEnterHandler {
public:
    void onPointerEnter(const engine::PointerEventData&) override { PlaySfx(); }
};

} // namespace framework
