/*
 * Turns chase signals into a list of pursuers and a warning that lasts while the list has entries.
 * Entering the safe zone, dying or teleporting empties it through OnSafe().
 */
#include "game/player/player_in_danger.h"

#include "game/npc/bot_behaviour_controller.h"

#include <algorithm>

namespace game {

void PlayerInDanger::start() {
    if (!signalBus) {
        return;
    }
    signalBus->TrySubscribe<&PlayerInDanger::PlayerWarning>(this);
    signalBus->TrySubscribe<&PlayerInDanger::OnDie>(this);
    signalBus->TrySubscribe<&PlayerInDanger::OnTeleport>(this);
    signalBus->TrySubscribe<&PlayerInDanger::EnterSafeZone>(this);
    signalBus->TrySubscribe<&PlayerInDanger::ExitSafeZone>(this);
    subscribed_ = true;
}

void PlayerInDanger::onDestroy() {
    if (!subscribed_ || !signalBus) {
        return;
    }
    signalBus->TryUnsubscribe<&PlayerInDanger::PlayerWarning>(this);
    signalBus->TryUnsubscribe<&PlayerInDanger::OnDie>(this);
    signalBus->TryUnsubscribe<&PlayerInDanger::OnTeleport>(this);
    signalBus->TryUnsubscribe<&PlayerInDanger::EnterSafeZone>(this);
    signalBus->TryUnsubscribe<&PlayerInDanger::ExitSafeZone>(this);
}

void PlayerInDanger::PlayerWarning(const PlayerBeingChasedSignal& signal) {
    // With no bot in the signal the list stays as it is, but the warning is still worked out again
    // below.
    if (BotBehaviourController* bot = signal.Bot.get()) {
        if (signal.IsChase) {
            Bots.emplace_back(bot);
        } else {
            // Removes a single entry: after two chase starts and one end, the bot is still listed
            // and the warning stays.
            auto one = std::find_if(Bots.begin(), Bots.end(), [bot](const auto& b) { return b.get() == bot; });
            if (one != Bots.end()) {
                Bots.erase(one);
            }
        }
    }
    // Inside the safe zone the list is still kept up to date, but no warning is raised or cleared.
    if (IsOnSafeZone) {
        return;
    }
    if (!Bots.empty()) {
        IsWarning = true;
        if (screenManager) {
            screenManager->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::Warning));
        }
        return;
    }
    IsWarning = false;
    if (signalBus) {
        signalBus->Fire(PlayerWarningSignal{false});
    }
}

void PlayerInDanger::EnterSafeZone(const PlayerOnSafeZoneSignal& signal) {
    // Leaving the zone only resets this flag; the warning waits for the next chase signal.
    IsOnSafeZone = signal.InSafeZone;
    OnSafe();
}

void PlayerInDanger::OnSafe() {
    Bots.clear();
    IsWarning = false;
    if (signalBus) {
        signalBus->Fire(PlayerWarningSignal{false});
    }
}

} // namespace game
