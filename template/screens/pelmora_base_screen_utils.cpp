/*
 * Plays the click sound for bound buttons through one shared instance that is built on first use.
 * Binding stores a handler on each button; a tap runs OnClickButton, which locks the weakly held
 * audio service, looks it up again when it has expired, and skips the sound if none is found.
 */
#include "template/screens/pelmora_base_screen_utils.h"

#include "framework/di/di_extensions.h"

#include <stdexcept>

namespace apptemplate {

PelmoraBaseScreenUtils::PelmoraBaseScreenUtils() : audioService_(ResolveAudioService()) {}

std::shared_ptr<PelmoraBaseScreenUtils>& PelmoraBaseScreenUtils::Current() {
    static std::shared_ptr<PelmoraBaseScreenUtils> instance;
    return instance;
}

std::shared_ptr<PelmoraBaseScreenUtils> PelmoraBaseScreenUtils::Instance() {
    Init();
    return Current();
}

void PelmoraBaseScreenUtils::Init() {
    if (!Current()) {
        ReInit();
    }
}

void PelmoraBaseScreenUtils::ReInit() {
    // The constructor is private, so make_shared cannot reach it. Handlers bound earlier go on
    // using the instance they captured.
    Current().reset(new PelmoraBaseScreenUtils());
}

// Only std::logic_error is turned into null; other exceptions reach the caller.
std::shared_ptr<framework::IAudioService> PelmoraBaseScreenUtils::ResolveAudioService() {
    try {
        std::shared_ptr<framework::IAudioService> audio;
        framework::DIExtensions::GetCurrentContainer()->TryResolve(audio);
        return audio;
    } catch (const std::logic_error&) {
        // No scene scope yet, as while the first scene's scope is still being built.
        return nullptr;
    }
}

// Bind a button once: each call adds another handler, so a second binding would play the click
// twice per tap. Null entries are skipped.
void PelmoraBaseScreenUtils::BindOnClickButton(const std::string& screenName,
                                               const std::vector<engine::Button*>& buttons) {
    for (engine::Button* button : buttons) {
        if (!button) {
            continue;
        }
        engine::Weak<engine::Button> weakButton(button);
        // The handler keeps this instance alive as long as the button, even after a ReInit replaced it.
        auto handler = [self = shared_from_this(), screenName, weakButton] {
            if (engine::Button* live = weakButton.get()) {
                self->OnClickButton(screenName, *live);
            }
        };
        button->onClick.subscribe(std::move(handler)).release();
    }
}

void PelmoraBaseScreenUtils::OnClickButton(const std::string&, engine::Button&) {
    auto audio = audioService_.lock();
    if (!audio) {
        audio = ResolveAudioService();
        audioService_ = audio;
    }
    if (audio) {
        audio->PlaySound(KeySoundClick, false, 1.0f, 1.0f, false);
    }
}

} // namespace apptemplate
