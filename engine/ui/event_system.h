#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace engine {

class Engine;

// The input event system: dispatches pointer input to the UI each frame while enabled (no UI system otherwise).
// Input locks (screen transitions hold one while they play) stop the dispatch without switching it off, and are
// counted, so two transitions at once keep input off until both have ended; the enabled switch is separate.
class EventSystem : public Component {
public:
    UiSystem* ui() const { return ui_.get(); }

    void addInputLock();
    // Unmatched releases are ignored.
    void releaseInputLock();
    int inputLocks() const { return locks_; }
    bool inputLocked() const { return locks_ > 0; }

    // The application's event system: the first one in the loaded scenes, enabled or not; nullptr when none.
    static EventSystem* current(Engine& engine);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void apply();
    std::unique_ptr<UiSystem> ui_;
    int locks_ = 0;
};

} // namespace engine
