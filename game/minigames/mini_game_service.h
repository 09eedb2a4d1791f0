#pragma once

#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/ui_runtime.h"
#include "game/player/camera_player_state.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/ui_service.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>

namespace engine {
class Transform;
}
namespace framework {
class AudioSourceController;
}

namespace game {

class PlayerControl;

// What other parts of the game ask of the running mini-game. The pause popup's home action calls
// CancelMiniGame before the world goes (firing CancelMinigameSignal while the world is loaded does the same).
class IMiniGameService {
public:
    virtual ~IMiniGameService() = default;
    // Leaves a mini-game without a result: clock and boosts stopped, the rat's speeds back, no save, no popup.
    // Harmless when no mini-game runs.
    virtual void CancelMiniGame() = 0;
    // A mini-game is between its transition and its end.
    virtual bool IsInMiniGame() const = 0;
};

// Runs one mini-game at a time: the transition onto its stage, the one-second game clock with its freeze and speed
// boosts, the progress toward the table's target, the win or the loss with its saved record and result popup, the
// return to the restaurant, and the play-time counter that unlocks mini-games. A world-scope service: every
// routine it starts ends with its disposal, so none touches it after the world goes.
class MiniGameService : public framework::IInitializable, public framework::di::IDisposable, public IMiniGameService {
public:
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::IScreenManager, framework::IGameAssets,
                            LocalDataHandleService, MiniGameBlueprint, IUIService, framework::UIRuntime>;
    using Interfaces = framework::di::TypeList<IMiniGameService>;

    MiniGameService(std::shared_ptr<framework::SignalBus> signalBus,
                    std::shared_ptr<framework::IScreenManager> screenManager,
                    std::shared_ptr<framework::IGameAssets> gameAssets,
                    std::shared_ptr<LocalDataHandleService> localData,
                    std::shared_ptr<MiniGameBlueprint> miniGameBlueprint, std::shared_ptr<IUIService> uiService,
                    std::shared_ptr<framework::UIRuntime> runtime);
    ~MiniGameService() override;

    void Initialize() override;
    void Dispose() override;
    void CancelMiniGame() override;
    bool IsInMiniGame() const override { return inMiniGame_; }

    // Read-only state, for the screens and tests.
    MiniGameType Type() const { return type; }
    std::int32_t CurrentProgress() const { return currentProgress; }
    std::int32_t TargetProgress() const { return targetProgress; }
    float TimeCount() const { return timeCount; }
    float CompletionTime() const { return completionTime; }
    bool IsEnd() const { return isEnd; }
    bool IsWin() const { return isWin; }
    bool IsBoostFreeze() const { return isBoostFreeze; }
    float BoostFreezeTime() const { return boostFreezeTime; }
    float BoostSpeedTime() const { return boostSpeedTime; }
    bool IsCountingPlayTime() const { return counting_; }

private:
    void OnSetupMiniGame(const OnSetupMiniGameSignal& signal);
    void OnStartMiniGame(const OnStartMiniGameSignal& signal);
    void OnIncreaseProgress(const OnMiniGameIncreaseProgressSignal& signal);
    void OnCompleteMiniGame();
    void OnStartTransition(const StartTransitionMiniGame& signal);
    void OnEndTransition();
    void OnSetInfo(const OnSetInfoMiniGameSignal& signal);
    void OnInitPlayerControl(const game::OnInitPlayerControl& signal);
    void OnBoostFreeze(const OnBoostFreezeTimeMiniGame& signal);
    void OnBoostSpeed(const OnBoostSpeedMiniGame& signal);
    void OnCancel();
    void OnStartSound();
    void OnStartCounter();

    engine::Task<void> RunTransition(MiniGameType gameType, engine::CancellationToken token);
    engine::Task<void> Transition(MiniGameType gameType, engine::CancellationToken token);
    void AbortTransition();
    void StartClock(float time);
    engine::Task<void> GameClock(engine::CancellationToken token);
    engine::Task<void> FreezeLoop(engine::CancellationToken token);
    engine::Task<void> SpeedLoop(engine::CancellationToken token);
    engine::Task<void> ReturnToRestaurant(engine::CancellationToken token);
    engine::Task<void> CountPlayTime(engine::CancellationToken token);
    void EndMiniGame();
    void EndFreeze();
    void ResetSpeed();
    void ClearState();
    void PlaceRat(const engine::Weak<engine::Transform>& point);
    void PlayMusic(const char* name);
    void CancelRoutines();
    // Runs a routine on the frame loop's scheduler, whoever fired the signal that asks for it.
    void Launch(engine::Task<void> (MiniGameService::*routine)(engine::CancellationToken),
                const engine::CancellationToken& token);
    const MiniGameRecord& Record(MiniGameType gameType) const;

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<MiniGameBlueprint> miniGameBlueprint_;
    std::shared_ptr<IUIService> uiService_;
    std::shared_ptr<framework::UIRuntime> runtime_;

    MiniGameType type = MiniGameType::None;
    std::int32_t targetProgress = 0;
    std::int32_t currentProgress = 0;
    float timeCount = 0.0f;
    float completionTime = 0.0f;
    engine::Weak<engine::Transform> startSpawnPos;
    engine::Weak<engine::Transform> endSpawnPos;
    engine::Weak<PlayerControl> playerControl;
    CameraAngle cameraAngle = CameraAngle::Forward;
    float yAxis = 0.3f;
    bool isEnd = false;
    bool isWin = false;
    engine::CancellationSource tokenCountTime;
    engine::CancellationSource tokenCountSpeed;
    engine::CancellationSource tokenCountFreeze;
    engine::CancellationSource tokenCountUnlockMiniGame;
    float boostFreezeTime = 0.0f;
    bool isBoostFreeze = false;
    float boostSpeedTime = 0.0f;
    float playerDefaultMoveSpeed = 0.0f;
    float playerDefaultMaxSpeed = 0.0f;
    engine::Weak<framework::AudioSourceController> countDownAudio;
    std::int32_t currentUnlockCounter = 0;

    // The transition and the return: cancelled by a cancel, a new transition and the disposal.
    engine::CancellationSource transitionSource_;
    // Cancelled once, at the disposal: every routine's waits take it too.
    engine::CancellationSource lifetime_;
    bool subscribed_ = false;
    bool hasStageInfo_ = false;
    bool inMiniGame_ = false;
    bool counting_ = false;
    bool disposed_ = false;
};

} // namespace game
