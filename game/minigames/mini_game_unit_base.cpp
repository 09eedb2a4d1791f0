/*
 * Runs a mini-game stage from its waking to its return to the pool. Waking collects the items and
 * points, enabling fires the points with the stage's type and camera angle, and starting
 * subscribes to the set-up and end signals. Each kind's set-up drops signals for another type,
 * then shows its items and hands on to the base, which fires the culling position. The end signal
 * hides the items, runs the kind's EndStage and recycles the object.
 */
#include "game/minigames/mini_game_unit_base.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_extensions.h"

namespace game {

// Items, StartPos, EndPos and subscribed_ are not copied: a clone starts with them empty and fills
// the first three from its own children in awake. Copied references would lead to the source
// stage's objects, and a copied flag would claim subscriptions the clone never made.
MiniGameUnitBase::MiniGameUnitBase(const MiniGameUnitBase& other)
    : InjectableComponent(other), signalBus(other.signalBus), Type(other.Type), CameraAngle(other.CameraAngle),
      cullingPosition(other.cullingPosition) {}

void MiniGameUnitBase::FindParts() {
    engine::GameObject& root = gameObject();
    // Emptied first, so a second call does not list the same children twice.
    Items.clear();
    if (engine::GameObject* items = root.findChild("Items")) {
        for (std::size_t i = 0; i < items->childCount(); ++i) {
            Items.emplace_back(&items->child(i));
        }
    }
    engine::GameObject* start = root.findChild("StartPos");
    engine::GameObject* end = root.findChild("EndPos");
    StartPos = start ? &start->transform() : nullptr;
    EndPos = end ? &end->transform() : nullptr;
}

void MiniGameUnitBase::awake() {
    FindParts();
}

void MiniGameUnitBase::onEnable() {
    if (!signalBus) {
        return;
    }
    signalBus->Fire(OnSetInfoMiniGameSignal{Type, StartPos, EndPos, CameraAngle, 0.3f});
}

void MiniGameUnitBase::start() {
    if (!signalBus) {
        engine::log::error("MiniGameUnitBase: the stage " + gameObject().name() + " has no signal bus");
        return;
    }
    // OnSetupMiniGame is virtual, so this one subscription reaches the override of the stage's
    // kind. It lasts until onDestroy, so a recycled stage still hears signals.
    signalBus->TrySubscribe<OnSetupMiniGameSignal, &MiniGameUnitBase::OnSetupMiniGame>(this);
    signalBus->TrySubscribe<&MiniGameUnitBase::OnEndMiniGame>(this);
    subscribed_ = true;
}

void MiniGameUnitBase::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<OnSetupMiniGameSignal, &MiniGameUnitBase::OnSetupMiniGame>(this);
        signalBus->TryUnsubscribe<&MiniGameUnitBase::OnEndMiniGame>(this);
    }
}

void MiniGameUnitBase::ShowItems(bool shown) {
    for (auto& item : Items) {
        if (auto* o = item.get()) {
            o->setActive(shown);
        }
    }
}

// Does not check the signal's type: an override has to do that before calling here, or the stage
// would fire its culling position for another kind's game.
void MiniGameUnitBase::OnSetupMiniGame(const OnSetupMiniGameSignal&) {
    if (signalBus) {
        signalBus->Fire(OnEnableCulling{cullingPosition});
    }
}

// The end signal comes twice per mini-game (at the end, and when the result popup closes) and reaches every stage
// that ever started in this world, pooled ones too: only the stage on show ends, once.
void MiniGameUnitBase::OnEndMiniGame(const OnEndMiniGameSignal&) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    ShowItems(false);
    EndStage();
    framework::ObjectPoolExtensions::Recycle(gameObject());
}

void MiniGameCheeseRace::OnSetupMiniGame(const OnSetupMiniGameSignal& signal) {
    if (signal.GameType != Type) {
        return;
    }
    ShowItems(true);
    MiniGameUnitBase::OnSetupMiniGame(signal);
}

void MinigameFoodChaseItem::OnSetupMiniGame(const OnSetupMiniGameSignal& signal) {
    if (signal.GameType != Type) {
        return;
    }
    ShowItems(true);
    MiniGameUnitBase::OnSetupMiniGame(signal);
}

void MiniGameSkyRing::onEnable() {
    MiniGameUnitBase::onEnable();
    CurrentProgress = 0;
}

void MiniGameSkyRing::start() {
    MiniGameUnitBase::start();
    if (signalBus) {
        ringSubscribed_ = signalBus->TrySubscribe<SkyRingEnableNextRingSignal, &MiniGameSkyRing::OnNextRing>(this);
    }
}

void MiniGameSkyRing::onDestroy() {
    if (ringSubscribed_ && signalBus) {
        signalBus->TryUnsubscribe<SkyRingEnableNextRingSignal, &MiniGameSkyRing::OnNextRing>(this);
    }
    MiniGameUnitBase::onDestroy();
}

void MiniGameSkyRing::OnSetupMiniGame(const OnSetupMiniGameSignal& signal) {
    if (signal.GameType != Type) {
        return;
    }
    // Hides the whole list before showing the first ring, whatever state the rings were in.
    ShowItems(false);
    // A stage without rings has nothing to show.
    if (!Items.empty()) {
        if (auto* first = Items.front().get()) {
            first->setActive(true);
        }
    } else {
        engine::log::error("MiniGameSkyRing: the stage " + gameObject().name() + " has no rings");
    }
    if (signalBus) {
        signalBus->Fire(OnEquipJetpackSignal{{}, true});
    }
    MiniGameUnitBase::OnSetupMiniGame(signal);
}

void MiniGameSkyRing::OnNextRing() {
    // The last ring's signal comes after the stage has ended and gone back to the pool.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // Counts first, then shows the ring at the new index. With three rings, the set-up shows ring
    // 0, the first signal makes the count 1 and shows ring 1, and the third makes it 3, which is
    // past the end, so nothing more is shown.
    ++CurrentProgress;
    if (CurrentProgress >= 0 && static_cast<std::size_t>(CurrentProgress) < Items.size()) {
        if (auto* next = Items[static_cast<std::size_t>(CurrentProgress)].get()) {
            next->setActive(true);
        }
    }
}

// Takes back the jetpack given at the set-up; OnEndMiniGame calls this before it recycles the
// stage.
void MiniGameSkyRing::EndStage() {
    CurrentProgress = 0;
    if (signalBus) {
        signalBus->Fire(OnUnEquipJetpackSignal{});
    }
}

void MiniGameZeroGravity::OnSetupMiniGame(const OnSetupMiniGameSignal& signal) {
    if (signal.GameType != Type) {
        return;
    }
    ShowItems(true);
    if (signalBus) {
        signalBus->Fire(OnEquipJetpackSignal{{}, true});
    }
    MiniGameUnitBase::OnSetupMiniGame(signal);
}

void MiniGameZeroGravity::EndStage() {
    if (signalBus) {
        signalBus->Fire(OnUnEquipJetpackSignal{});
    }
}

} // namespace game
