/*
 * Sound, analytics, hint and coin-effect components for the interface. The button components look
 * up the button on their own object and hook a handler to its click, doing nothing if there is no
 * button. The hint and the coin effect run as detached tasks that wait on the component's lifetime
 * token. PlayUiSound is the shared way to the sound pool for the tap and coin sounds.
 */
#include "game/ui/widgets/small_widgets.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/button.h"
#include "framework/soundpool/audio_pool.h"
#include "game/shell/ads/game_analytics.h"

namespace game {

// Searches the scenes for the pool on each call instead of keeping it. A null result is a normal
// outcome that callers must allow for.
framework::AudioSourceController* PlayUiSound(engine::Engine& engine, const std::string& name) {
    auto* pool = engine.scenes().findObjectOfType<framework::AudioPool>();
    if (!pool || !pool->GetSFX(name)) {
        return nullptr;
    }
    return pool->PlaySoundOneShot(name, pool->transform(), false, true);
}

void ButtonSoundClick::awake() {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        listener_.click = button->onClick.subscribe([this] { PlayUiSound(engine(), Sound); });
    }
}

void BtnTracking::awake() {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        listener_.click = button->onClick.subscribe([this] { GameAnalytics::LogEventWithOneParam(eventName); });
    }
}

void HintButton::start() {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        listener_.click = button->onClick.subscribe([this] { RestartShowHint(); });
    }
}

void HintButton::onEnable() {
    ShowHintRoutine().forget();
}

// Hides the hint and stops the round under way before starting another, so repeated taps push the
// hint back instead of stacking rounds. On a disabled component no round starts here; onEnable
// does that.
void HintButton::RestartShowHint() {
    if (auto* hint = Hint.get()) {
        hint->setActive(false);
    }
    stopRoutines();
    if (isActiveAndEnabled()) {
        ShowHintRoutine().forget();
    }
}

engine::Task<void> HintButton::ShowHintRoutine() {
    const engine::CancellationToken token = lifetimeToken();
    co_await engine::delay(TimeToShowHint, engine::TimeKind::Scaled, token);
    if (auto* hint = Hint.get()) {
        hint->setActive(true);
    }
    co_await engine::delay(TimeToRestartShowHint, engine::TimeKind::Scaled, token);
    // The cycle repeats through a restart, which also hides the hint, so there is no loop here.
    RestartShowHint();
}

// Moves the subscription from the old bus to the new one. Before start the bus is merely stored
// and start subscribes; afterwards it is subscribed here, so either order of calls works.
void CoinVFXPlayer::SetSignalBus(std::shared_ptr<framework::SignalBus> bus) {
    if (bus_) {
        bus_->TryUnsubscribe<&CoinVFXPlayer::OnCoinChange>(this);
    }
    bus_ = std::move(bus);
    if (started_ && bus_) {
        bus_->TrySubscribe<&CoinVFXPlayer::OnCoinChange>(this);
    }
}

void CoinVFXPlayer::start() {
    started_ = true;
    if (bus_) {
        bus_->TrySubscribe<&CoinVFXPlayer::OnCoinChange>(this);
    }
}

// The bus outlives the view: the subscription must not outlive the component.
void CoinVFXPlayer::onDestroy() {
    if (bus_) {
        bus_->TryUnsubscribe<&CoinVFXPlayer::OnCoinChange>(this);
    }
}

void CoinVFXPlayer::OnCoinChange(const OnLocalDataChangeSignal& signal) {
    // Spending coins and changes to other currencies play nothing.
    if (signal.LocalCurrencyType != LocalCurrencyType::Coin || signal.AdditionalValue <= 0) {
        return;
    }
    // Counted before the sound and effect, so a play counts even when either is missing.
    ++plays_;
    PlayUiSound(engine(), Sound);
    Play().forget();
}

engine::Task<void> CoinVFXPlayer::Play() {
    engine::Weak<engine::GameObject> effect = vfx;
    if (!effect) {
        co_return;
    }
    effect->setActive(true);
    co_await engine::delay(EffectSeconds, engine::TimeKind::Realtime, lifetimeToken());
    // The effect's object may have been destroyed during the wait, so the weak reference is tested
    // again.
    if (effect) {
        effect->setActive(false);
    }
}

} // namespace game
