#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "framework/audio/audio_service.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace apptemplate {

// Gives the buttons of the template's screens their click sound. One instance for the process; it holds the
// audio service weakly, because that service belongs to a scope that may end before the instance does: when the
// service it holds is gone (or none was current when it was made), the next click looks the service up again in
// the current scene container, and plays nothing while there is none.
class PelmoraBaseScreenUtils : public std::enable_shared_from_this<PelmoraBaseScreenUtils> {
public:
    static constexpr const char* KeySoundClick = "click_button";

    // The single instance, created on first use.
    static std::shared_ptr<PelmoraBaseScreenUtils> Instance();
    // Creates the instance when there is none.
    static void Init();
    // Always replaces the instance with a new one, whose audio service comes from the current scene container.
    static void ReInit();

    // Each button plays the click when tapped, for as long as the button lives.
    void BindOnClickButton(const std::string& screenName, const std::vector<engine::Button*>& buttons);
    void OnClickButton(const std::string& screenName, engine::Button& button);

    // The audio service this instance plays through, or null once it is gone.
    std::shared_ptr<framework::IAudioService> AudioService() const { return audioService_.lock(); }

    // An object's former active flag; nothing fills it.
    std::vector<std::pair<engine::Weak<engine::GameObject>, bool>> oldActiveStates;
    // The member-description comparer that went with this class is left out: C++ has no member descriptions
    // to compare, and nothing used it.

private:
    PelmoraBaseScreenUtils();
    static std::shared_ptr<PelmoraBaseScreenUtils>& Current();
    static std::shared_ptr<framework::IAudioService> ResolveAudioService();

    std::weak_ptr<framework::IAudioService> audioService_;
};

} // namespace apptemplate
