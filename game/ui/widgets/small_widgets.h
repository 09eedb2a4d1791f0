#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/scale_screen_ratio.h"
#include "game/shell/signals/progress_signals.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace framework {
class AudioSourceController;
}

namespace game {

// The game's canvases scale by the framework's screen-ratio rule (height on screens at least as elongated as the
// standard ratio of their orientation, width on narrower ones); the game names it after its canvases.
using ScaleCanvasRatio = framework::ScaleScreenRatio;

// Plays a sound effect of the shared sound pool once, at the pool itself; nothing when the pool or the sound is
// missing (a headless test without a pool).
framework::AudioSourceController* PlayUiSound(engine::Engine& engine, const std::string& name);

// A button's tap handler held by a component; a copy (a spawned clone) starts without one and wires its own.
struct ClickListener {
    ClickListener() = default;
    ClickListener(const ClickListener&) {}
    ClickListener& operator=(const ClickListener&) { return *this; }
    engine::Connection click;
};

// Plays the tap sound on every tap of the button on its object.
class ButtonSoundClick : public engine::CloneableComponent<ButtonSoundClick> {
public:
    static constexpr const char* Sound = "SFX_TapButton";

protected:
    void awake() override;

private:
    ClickListener listener_;
};

// Sends its analytics event on every tap of the button on its object.
class BtnTracking : public engine::CloneableComponent<BtnTracking> {
public:
    std::string eventName;

protected:
    void awake() override;

private:
    ClickListener listener_;
};

// Shows its hint TimeToShowHint seconds of game time after it is enabled or its button is tapped, keeps it
// TimeToRestartShowHint seconds, hides it and starts over.
class HintButton : public engine::CloneableComponent<HintButton> {
public:
    engine::Weak<engine::GameObject> Hint;
    float TimeToShowHint = 5.0f;
    float TimeToRestartShowHint = 3.0f;

    void RestartShowHint();

protected:
    void start() override;
    void onEnable() override;

private:
    engine::Task<void> ShowHintRoutine();

    ClickListener listener_;
};

// The coin burst: plays its effect and the coin sound whenever the coin balance grows. The owner of the view it
// sits in hands it the bus; it subscribes when it starts.
class CoinVFXPlayer : public engine::CloneableComponent<CoinVFXPlayer> {
public:
    static constexpr const char* Sound = "SFX_Coin";
    static constexpr double EffectSeconds = 0.6;

    // The effect's object, shown for EffectSeconds of real time per burst.
    engine::Weak<engine::GameObject> vfx;

    void SetSignalBus(std::shared_ptr<framework::SignalBus> bus);
    int PlayCount() const { return plays_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnCoinChange(const OnLocalDataChangeSignal& signal);
    engine::Task<void> Play();

    std::shared_ptr<framework::SignalBus> bus_;
    bool started_ = false;
    int plays_ = 0;
};

} // namespace game
