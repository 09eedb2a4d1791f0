/*
 * Carries one mini-game at a time from its request to the return to the restaurant, driven by bus
 * signals. A start request spawns the stage, whose info signal supplies points, camera and type;
 * setup then places the rat, and the tutorial opens. The play signal starts three one-second
 * loops, for freeze, speed and clock, which share the boost times and the isEnd flag. Reaching the
 * target or running out of time leads to EndMiniGame, while a cancel stops the loops without a
 * result. Separately, a play-time counter runs across mini-games. All routines hang on tokens
 * derived from lifetime_, so Dispose ends them together.
 */
#include "game/minigames/mini_game_service.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/player/player_control.h"
#include "game/shell/signals/camera_signals.h"
#include "game/player/player_movement_controller.h"
#include "game/progress/service_trace.h"
#include "game/shell/ads/game_analytics.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"

#include <boost/describe/enum_to_string.hpp>
#include <string>

namespace game {

namespace {
constexpr double kStep = 1.0; // every wait of the service: one second of game time

// A value that is not a described enumerator gives "None" instead of a null string, which
// std::string could not be built from.
std::string TypeName(MiniGameType type) {
    return boost::describe::enum_to_string(type, "None");
}

// Only for log text. A point that is unset or already destroyed reads as "null".
std::string PointName(const engine::Weak<engine::Transform>& point) {
    const engine::Transform* t = point.get();
    return t ? t->gameObject().name() : std::string("null");
}
} // namespace

MiniGameService::MiniGameService(std::shared_ptr<framework::SignalBus> signalBus,
                                 std::shared_ptr<framework::IScreenManager> screenManager,
                                 std::shared_ptr<framework::IGameAssets> gameAssets,
                                 std::shared_ptr<LocalDataHandleService> localData,
                                 std::shared_ptr<MiniGameBlueprint> miniGameBlueprint,
                                 std::shared_ptr<IUIService> uiService, std::shared_ptr<framework::UIRuntime> runtime)
    : signalBus_(std::move(signalBus)), screenManager_(std::move(screenManager)), gameAssets_(std::move(gameAssets)),
      localData_(std::move(localData)), miniGameBlueprint_(std::move(miniGameBlueprint)),
      uiService_(std::move(uiService)), runtime_(std::move(runtime)) {}

MiniGameService::~MiniGameService() {
    lifetime_.cancel();
}

// Needs a bus, and must run before any other signal is expected to have an effect. Handlers
// without a parameter name their signal type explicitly, since it cannot be deduced from their
// signature. Each subscription here has its counterpart in Dispose, so the two lists must change
// together.
void MiniGameService::Initialize() {
    detail::announce("MiniGameService");
    ClearState();
    auto& bus = *signalBus_;
    bus.Subscribe<&MiniGameService::OnSetupMiniGame>(this);
    bus.Subscribe<&MiniGameService::OnStartMiniGame>(this);
    bus.Subscribe<&MiniGameService::OnIncreaseProgress>(this);
    bus.Subscribe<CompleteMiniGame, &MiniGameService::OnCompleteMiniGame>(this);
    bus.Subscribe<&MiniGameService::OnStartTransition>(this);
    bus.Subscribe<EndTransitionMiniGame, &MiniGameService::OnEndTransition>(this);
    bus.Subscribe<&MiniGameService::OnSetInfo>(this);
    bus.Subscribe<&MiniGameService::OnInitPlayerControl>(this);
    bus.Subscribe<&MiniGameService::OnBoostFreeze>(this);
    bus.Subscribe<&MiniGameService::OnBoostSpeed>(this);
    bus.Subscribe<CancelMinigameSignal, &MiniGameService::OnCancel>(this);
    bus.Subscribe<StartSoundMiniGameSignal, &MiniGameService::OnStartSound>(this);
    bus.Subscribe<StartCounterTimeUnlockMiniGame, &MiniGameService::OnStartCounter>(this);
    subscribed_ = true;
}

// Every routine ends here, the play-time counter too: none of them may reach the service once the world is gone,
// and the next world starts its own counter from the saved total.
void MiniGameService::Dispose() {
    // Set before the cancel, so Launch refuses new routines from here on. A second call stops at
    // the subscribed_ check below.
    disposed_ = true;
    lifetime_.cancel();
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    auto& bus = *signalBus_;
    bus.TryUnsubscribe<&MiniGameService::OnSetupMiniGame>(this);
    bus.TryUnsubscribe<&MiniGameService::OnStartMiniGame>(this);
    bus.TryUnsubscribe<&MiniGameService::OnIncreaseProgress>(this);
    bus.TryUnsubscribe<CompleteMiniGame, &MiniGameService::OnCompleteMiniGame>(this);
    bus.TryUnsubscribe<&MiniGameService::OnStartTransition>(this);
    bus.TryUnsubscribe<EndTransitionMiniGame, &MiniGameService::OnEndTransition>(this);
    bus.TryUnsubscribe<&MiniGameService::OnSetInfo>(this);
    bus.TryUnsubscribe<&MiniGameService::OnInitPlayerControl>(this);
    bus.TryUnsubscribe<&MiniGameService::OnBoostFreeze>(this);
    bus.TryUnsubscribe<&MiniGameService::OnBoostSpeed>(this);
    bus.TryUnsubscribe<CancelMinigameSignal, &MiniGameService::OnCancel>(this);
    bus.TryUnsubscribe<StartSoundMiniGameSignal, &MiniGameService::OnStartSound>(this);
    bus.TryUnsubscribe<StartCounterTimeUnlockMiniGame, &MiniGameService::OnStartCounter>(this);
}

// The blueprint is keyed by the enum's numeric value, so renumbering MiniGameType would point at
// other records.
const MiniGameRecord& MiniGameService::Record(MiniGameType gameType) const {
    return miniGameBlueprint_->GetDataById(static_cast<int>(gameType));
}

// Starts a member routine without waiting for it. The routine takes its token by value, so the
// token lives in the coroutine's frame and the caller's reference may end. With an engine at hand,
// its scheduler is put in scope for the start; otherwise the routine starts under whatever is
// current.
void MiniGameService::Launch(engine::Task<void> (MiniGameService::*routine)(engine::CancellationToken),
                             const engine::CancellationToken& token) {
    if (disposed_) {
        return;
    }
    if (runtime_ && runtime_->engine) {
        engine::Scheduler::Scope scope(runtime_->engine->scheduler());
        engine::fireAndForget((this->*routine)(token));
        return;
    }
    engine::fireAndForget((this->*routine)(token));
}

// Resets score, clock and result but leaves the boosts alone: a boost time set before play must
// survive setup, because StartClock reads it.
void MiniGameService::ClearState() {
    currentProgress = 0;
    targetProgress = 0;
    timeCount = 0.0f;
    completionTime = 0.0f;
    isEnd = false;
    isWin = false;
}

// Either side may be gone, as both are held weakly. In that case the rat stays where it is.
void MiniGameService::PlaceRat(const engine::Weak<engine::Transform>& point) {
    PlayerControl* player = playerControl.get();
    const engine::Transform* at = point.get();
    if (!player || !at) {
        return;
    }
    player->transform().setPosition(at->position());
    player->transform().setRotation(at->rotation());
}

void MiniGameService::PlayMusic(const char* name) {
    if (runtime_ && runtime_->engine) {
        framework::AudioPool::Instant(*runtime_->engine).PlayBackgroundMusic(name);
    }
}

// ---- transition in

void MiniGameService::OnStartTransition(const StartTransitionMiniGame& signal) {
    // A second request while one mini-game is on would leave two stages and two clocks.
    if (inMiniGame_) {
        engine::log::warning("A mini-game is already running; " + TypeName(signal.Type) + " does not start");
        return;
    }
    inMiniGame_ = true;
    // Cancels what the previous mini-game left running, a boost loop for instance, before the
    // sources are replaced. Once overwritten, the old sources could no longer be reached from
    // here. The new ones derive from lifetime_, so Dispose cancels them as well.
    CancelRoutines();
    tokenCountTime = engine::CancellationSource(lifetime_.token());
    tokenCountSpeed = engine::CancellationSource(lifetime_.token());
    tokenCountFreeze = engine::CancellationSource(lifetime_.token());
    transitionSource_ = engine::CancellationSource(lifetime_.token());
    engine::log::error("starting transition");
    type = signal.Type;
    // Cleared before the stage is spawned. Transition uses it to tell whether this stage, and not
    // an earlier one, has announced itself.
    hasStageInfo_ = false;
    uiService_->HideAllUICache();
    const MiniGameType gameType = type;
    const engine::CancellationToken token = transitionSource_.token();
    if (disposed_) {
        return;
    }
    engine::Scheduler::Scope scope(runtime_->engine->scheduler());
    engine::fireAndForget(RunTransition(gameType, token));
}

// A member routine rather than a lambda: its arguments live in its own frame across the waits.
engine::Task<void> MiniGameService::RunTransition(MiniGameType gameType, engine::CancellationToken token) {
    // Nothing awaits this routine, so failures are handled here. A cancel ends it quietly, because
    // whoever cancelled has already settled the state. Any other failure is logged, and unless the
    // token has been cancelled meanwhile, AbortTransition gives control back.
    try {
        co_await Transition(gameType, token);
    } catch (const engine::OperationCanceled&) {
        co_return;
    } catch (const std::exception& e) {
        engine::log::exception(std::string("MiniGameService: the transition failed: ") + e.what());
        if (!token.isCancellationRequested()) {
            AbortTransition();
        }
    }
}

engine::Task<void> MiniGameService::Transition(MiniGameType gameType, engine::CancellationToken token) {
    // A copy, because the key is needed again after the wait for the error texts.
    const std::string key = Record(gameType).KeyTemplate;
    auto handle = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    // The load itself takes no token, so a cancel during it is noticed here, before a stage is
    // spawned.
    token.throwIfCancellationRequested();
    const auto loaded = handle.result();
    engine::GameObject* stageTemplate = loaded ? loaded->root() : nullptr;
    if (!stageTemplate) {
        throw std::runtime_error("no stage template \"" + key + "\"");
    }
    // The stage has to fire its info signal during this call, since OnSetInfo must have set
    // hasStageInfo_ by the check that follows.
    framework::ObjectPoolExtensions::SpawnWithAutoInject(stageTemplate, engine::Vector3{0.0f},
                                                         engine::identityRotation());
    // A stage announces its points when it is enabled; one that does not (a template without a stage component,
    // such as a rat-sniper stage) cannot be played.
    if (!hasStageInfo_) {
        throw std::runtime_error("the stage \"" + key + "\" gave no start and end points");
    }
    // Timeline after the spawn: setup at one second, end of the transition at two. A cancel in
    // either wait leaves by exception, so the later signals are not fired.
    co_await engine::delay(kStep, token);
    signalBus_->Fire(OnSetupMiniGameSignal{type});
    co_await engine::delay(kStep, token);
    signalBus_->Fire(EndTransitionMiniGame{});
}

// A mini-game that cannot begin gives the restaurant back as a finished one would, without a record or a popup.
void MiniGameService::AbortTransition() {
    // Marks the game as over and frees inMiniGame_ before the signals go out, so a listener that
    // asks for another mini-game is not refused.
    isEnd = true;
    inMiniGame_ = false;
    uiService_->ShowCachedUI();
    signalBus_->Fire(OnEndMiniGameSignal{false});
    if (PlayerControl* player = playerControl.get()) {
        player->EnableControl();
    }
    signalBus_->Fire(EnableNpc{});
    signalBus_->Fire(OnEnableCulling{CullingPosition::Storage});
}

void MiniGameService::OnSetInfo(const OnSetInfoMiniGameSignal& signal) {
    // The stage's own type replaces the requested one, and setup, music and saved results go by it
    // from here on. The rat must have been announced by OnInitPlayerControl before this, or its
    // normal speeds cannot be read.
    hasStageInfo_ = true;
    startSpawnPos = signal.StartSpawnPos;
    endSpawnPos = signal.EndSpawnPos;
    type = signal.GameType;
    cameraAngle = signal.StartAngle;
    yAxis = signal.YAxis;
    PlayerControl* player = playerControl.get();
    if (!player || !player->MovementController) {
        engine::log::error("MiniGameService: the rat has not been announced before its stage");
        return;
    }
    // These are the speeds that a boost multiplies and ResetSpeed restores, so they are taken
    // before play, from the rat's movement as it stands.
    playerDefaultMoveSpeed = player->MovementController->MoveSpeed();
    playerDefaultMaxSpeed = player->MovementController->MaxSpeed();
}

void MiniGameService::OnInitPlayerControl(const game::OnInitPlayerControl& signal) {
    playerControl = signal.Control;
}

void MiniGameService::OnSetupMiniGame(const OnSetupMiniGameSignal&) {
    // Clears the last result before the new record is applied. Type, points and camera values come
    // from OnSetInfo, so this signal must follow the stage's announcement.
    ClearState();
    const PlayerControl* player = playerControl.get();
    engine::log::error("Player:" + (player ? player->gameObject().name() : std::string("null")) +
                       "\nType:" + TypeName(type) + "\nStartPos" + PointName(startSpawnPos) + "\nEndPos" +
                       PointName(endSpawnPos));
    const MiniGameRecord& record = Record(type);
    targetProgress = record.ProgressTarget;
    currentProgress = 0;
    timeCount = record.Time;
    PlaceRat(startSpawnPos);
    signalBus_->Fire(OnChangeCameraAngle{cameraAngle, yAxis});
}

void MiniGameService::OnEndTransition() {
    // Brings back the interface that OnStartTransition hid, then opens the tutorial on top without
    // waiting for it.
    uiService_->ShowCachedUI();
    screenManager_
        ->OpenScreen<TutorialMiniGamePresenter, TutorialMiniGameModel>(std::make_shared<TutorialMiniGameModel>(type),
                                                                       true, true)
        .forget();
}

// ---- play

void MiniGameService::OnStartSound() {
    PlayerControl* player = playerControl.get();
    if (!player || !runtime_ || !runtime_->engine) {
        return;
    }
    auto* audio = framework::AudioPool::Instant(*runtime_->engine).SetSound("SFX_CountDown", player->transform());
    // Kept so that OnCancel can recycle a count-down that is still sounding when the player
    // leaves.
    countDownAudio = audio;
    if (audio) {
        audio->PlayOneShot();
    }
}

void MiniGameService::OnStartMiniGame(const OnStartMiniGameSignal& signal) {
    // The play screen's count-down of a mini-game already left (cancelled) starts nothing.
    if (!inMiniGame_) {
        return;
    }
    StartClock(Record(signal.GameType).Time);
    GameAnalytics::LogEventWithParameterAsync("minigame_start", {{"minigame_id", std::int64_t{static_cast<int>(type)}}});
    switch (type) {
    case MiniGameType::CheeseHunt:
        PlayMusic("BGM_CheeseHunt");
        break;
    case MiniGameType::FoodChase:
        PlayMusic("BGM_FoodChase");
        break;
    case MiniGameType::SkyRings:
        PlayMusic("BGM_SkyRings");
        break;
    // Other types keep whatever music is already playing.
    default:
        break;
    }
}

// The order is fixed: routines due in one frame resume in the order they started, so the freeze loop's last
// tick clears the freeze before the clock looks at it in that frame.
void MiniGameService::StartClock(float time) {
    // Boost times must be set before this point, as the two boost loops are launched only here. A
    // loop whose time is zero ends without a wait, so launching it regardless does no harm.
    timeCount = time;
    completionTime = 0.0f;
    if (boostFreezeTime > 0.0f) {
        signalBus_->Fire(MiniGameFreezeUISignal{true});
    }
    Launch(&MiniGameService::FreezeLoop, tokenCountFreeze.token());
    if (boostSpeedTime > 0.0f) {
        signalBus_->Fire(CameraSpeedEffectSignal{true});
    }
    Launch(&MiniGameService::SpeedLoop, tokenCountSpeed.token());
    Launch(&MiniGameService::GameClock, tokenCountTime.token());
}

// Counts whole seconds. With a time of 3, the ticks announce 2 and 1, and the third reaches 0 and
// ends the game as lost, without an update for 0. A frozen tick changes neither timeCount nor
// completionTime, so a freeze does not count against the player's result.
engine::Task<void> MiniGameService::GameClock(engine::CancellationToken token) {
    while (!isEnd) {
        co_await engine::delay(kStep, token);
        if (isBoostFreeze) {
            continue;
        }
        timeCount -= 1.0f;
        completionTime += 1.0f;
        if (timeCount > 0.0f) {
            signalBus_->Fire(UpdateTimeMiniGameSignal{timeCount});
            continue;
        }
        // A win may have come during the wait, so the flag is read again to keep the game from
        // ending twice.
        if (!isEnd) {
            isWin = false;
            EndMiniGame();
        }
        co_return;
    }
}

void MiniGameService::EndFreeze() {
    // Read before the fields are cleared, so the display is switched off only if a freeze was on
    // or still pending.
    const bool wasRunning = isBoostFreeze || boostFreezeTime > 0.0f;
    isBoostFreeze = false;
    boostFreezeTime = 0.0f;
    if (wasRunning) {
        signalBus_->Fire(MiniGameFreezeUISignal{false});
    }
}

// With a freeze time of 3, the flag is set at the start and the ticks leave 2, 1 and 0. The third
// tick clears the flag and, as this loop resumes before the clock, the clock skips seconds 1 and 2
// and counts again at second 3.
engine::Task<void> MiniGameService::FreezeLoop(engine::CancellationToken token) {
    while (boostFreezeTime > 0.0f) {
        // Looked at once per tick, so a freeze outlasts the end of the game by up to about a
        // second.
        if (isEnd) {
            EndFreeze();
            co_return;
        }
        isBoostFreeze = true;
        co_await engine::delay(kStep, token);
        boostFreezeTime -= 1.0f;
        if (boostFreezeTime <= 0.0f) {
            isBoostFreeze = false;
            boostFreezeTime = 0.0f;
            signalBus_->Fire(MiniGameFreezeUISignal{false});
            co_return;
        }
    }
}

void MiniGameService::ResetSpeed() {
    PlayerControl* player = playerControl.get();
    // Zero means that no speeds have been captured yet. Applying them would leave the rat unable
    // to move.
    if (playerDefaultMaxSpeed > 0.0f && playerDefaultMoveSpeed > 0.0f && player && player->MovementController) {
        player->MovementController->SetMovement(playerDefaultMoveSpeed, playerDefaultMaxSpeed);
    }
}

// Only counts the boost down: OnBoostSpeed has already raised the speeds. If a boost of 5 is
// running when the game ends at 2.5 seconds, the tick at 3 leaves 2, then the loop sees isEnd,
// restores the speeds and switches the camera effect off.
engine::Task<void> MiniGameService::SpeedLoop(engine::CancellationToken token) {
    while (boostSpeedTime > 0.0f) {
        if (isEnd) {
            boostSpeedTime = 0.0f;
            ResetSpeed();
            signalBus_->Fire(CameraSpeedEffectSignal{false});
            co_return;
        }
        co_await engine::delay(kStep, token);
        boostSpeedTime -= 1.0f;
        if (boostSpeedTime <= 0.0f) {
            boostSpeedTime = 0.0f;
            ResetSpeed();
            signalBus_->Fire(CameraSpeedEffectSignal{false});
            co_return;
        }
    }
}

// Multiplies the captured speeds, not the current ones, so repeated boosts do not build up. With
// defaults of 3 and 5, a value of 2 gives 6 and 10 however often it arrives. The new time replaces
// what was left.
void MiniGameService::OnBoostSpeed(const OnBoostSpeedMiniGame& signal) {
    boostSpeedTime = signal.SpeedTime;
    PlayerControl* player = playerControl.get();
    if (player && player->MovementController) {
        player->MovementController->SetMovement(signal.Value * playerDefaultMoveSpeed,
                                                signal.Value * playerDefaultMaxSpeed);
    }
}

// Only stores the time. The flag that holds the clock is set by FreezeLoop, and a time received
// while that loop runs replaces the remainder.
void MiniGameService::OnBoostFreeze(const OnBoostFreezeTimeMiniGame& signal) {
    boostFreezeTime = signal.FreezeTime;
}

void MiniGameService::OnIncreaseProgress(const OnMiniGameIncreaseProgressSignal& signal) {
    // Added before the end check, so the saved score and the win popup include this unit. With a
    // target of 5, the fifth single unit ends the game. Units arriving after the end are still
    // added and shown but cannot end it again.
    currentProgress += signal.Amount;
    if (currentProgress >= targetProgress && !isEnd) {
        isWin = true;
        EndMiniGame();
    }
    signalBus_->Fire(MinigameProgressSignal{static_cast<float>(currentProgress)});
}

// Shared end for a win and a loss. The caller sets isWin first, since it picks the popup and
// travels in the end signal. isEnd is set before anything is fired, so progress reported by a
// listener cannot bring control back here.
void MiniGameService::EndMiniGame() {
    isEnd = true;
    // The clock would stop at its next tick anyway; the boosts are left to theirs, which give the rat its speeds
    // back and switch the freeze display off.
    tokenCountTime.cancel();
    const auto id = static_cast<std::int32_t>(type);
    localData_->SaveMiniGameData(id, completionTime, currentProgress);
    GameAnalytics::LogEventWithParameterAsync("minigame_complete", {{"minigame_id", std::int64_t{id}}});
    GameAnalytics::LogEventWithParameterAsync(
        "minigame_time", {{"time_taken", double{completionTime}}, {"minigame_time_id", std::int64_t{id}}});
    if (isWin) {
        screenManager_
            ->OpenScreen<WinMiniGamePresenter, PopupWinMiniGameModel>(
                std::make_shared<PopupWinMiniGameModel>(type, currentProgress, completionTime), true, true)
            .forget();
    } else {
        screenManager_
            ->OpenScreen<LoseMiniGamePresenter, PopupLoseMiniGameModel>(
                std::make_shared<PopupLoseMiniGameModel>(type, currentProgress, completionTime), true, true)
            .forget();
    }
    signalBus_->Fire(OnEndMiniGameSignal{isWin});
    // Counted after the save and for both outcomes, provided that an entry for this id is found. A
    // cancelled game does not pass through here and so adds no attempt.
    if (auto data = localData_->GetMiniGameDataById(id)) {
        data->MiniGameAttempts += 1;
    }
}

// ---- back to the restaurant

void MiniGameService::OnCompleteMiniGame() {
    // Uses the transition's token, so a cancel during the one-second wait also stops the return.
    Launch(&MiniGameService::ReturnToRestaurant, transitionSource_.token());
}

engine::Task<void> MiniGameService::ReturnToRestaurant(engine::CancellationToken token) {
    co_await engine::delay(kStep, token);
    PlaceRat(endSpawnPos);
    // Freed only after the rat has been moved to the end point. Until then a new start request is
    // refused, so it cannot replace endSpawnPos during the wait.
    inMiniGame_ = false;
    signalBus_->Fire(EnableNpc{});
    signalBus_->Fire(OnEnableCulling{CullingPosition::Storage});
    PlayMusic("BGM_Restaurant");
}

// Leaves out the play-time counter, which has to go on counting through every change of mini-game.
void MiniGameService::CancelRoutines() {
    tokenCountTime.cancel();
    tokenCountSpeed.cancel();
    tokenCountFreeze.cancel();
    transitionSource_.cancel();
}

void MiniGameService::CancelMiniGame() {
    // Told on the bus while the world listens, so the play screen and the first-day tracking hear it too.
    if (subscribed_) {
        // The bus leads back to OnCancel, so the direct call below is only for a service that is
        // not subscribed. Doing both would cancel twice.
        signalBus_->Fire(CancelMinigameSignal{});
        return;
    }
    OnCancel();
}

void MiniGameService::OnCancel() {
    // Tells any handler that still runs that the game is over, and lets the next request in.
    isEnd = true;
    inMiniGame_ = false;
    // Restores the speeds here because the cancelled SpeedLoop leaves its wait by exception and
    // does not reach its own reset.
    ResetSpeed();
    CancelRoutines();
    // Nothing of the cancelled mini-game carries over to the next one.
    boostSpeedTime = 0.0f;
    boostFreezeTime = 0.0f;
    isBoostFreeze = false;
    if (auto* audio = countDownAudio.get(); audio && !audio->IsAvailable()) {
        audio->Recycle();
    }
    countDownAudio = {};
    PlayMusic("BGM_Restaurant");
}

// ---- play-time counter

void MiniGameService::OnStartCounter() {
    // One counter per world: a second one would count every second twice.
    if (counting_ || localData_->CheckAllMiniGameUnlocked()) {
        return;
    }
    // The counter has its own source, derived from lifetime_, so it stops with the world and not
    // with a mini-game.
    tokenCountUnlockMiniGame = engine::CancellationSource(lifetime_.token());
    // Continues from the saved total: with 120 stored, the first tick writes 121.
    currentUnlockCounter = localData_->userLocalData->CurrentTimeInGame;
    Launch(&MiniGameService::CountPlayTime, tokenCountUnlockMiniGame.token());
}

engine::Task<void> MiniGameService::CountPlayTime(engine::CancellationToken token) {
    counting_ = true;
    // The loop has no normal way out, so a cancel leaves it by exception. The destructor clears
    // the flag on that path too, which lets OnStartCounter start a new counter later.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{counting_};
    while (true) {
        co_await engine::delay(kStep, token);
        // Stops at the largest 32-bit value, as going past it would be signed overflow. The total
        // is still stored and announced every second after that.
        if (currentUnlockCounter < INT32_MAX) {
            ++currentUnlockCounter;
        }
        localData_->userLocalData->CurrentTimeInGame = currentUnlockCounter;
        signalBus_->Fire(MiniGameTimeUnlock{currentUnlockCounter});
    }
}

} // namespace game
