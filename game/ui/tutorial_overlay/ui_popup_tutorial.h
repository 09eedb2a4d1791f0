#pragma once

#include "engine/events/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/player/input/move_tutorial.h"
#include "game/progress/local_data_handle_service.h"
#include "game/tables/game_enums.h"
#include "game/ui/gameplay/gameplay_popups.h"
#include "game/ui/tutorial_overlay/freelook_camera_tutorial.h"
#include "game/world/world_signals.h"

#include <memory>
#include <vector>

namespace game {

struct TutorialSceneModel {
    explicit TutorialSceneModel(TutorialType type) : Type(type) {}
    TutorialType Type = TutorialType::None;
};

class UIPopupTutorial : public framework::BaseView {
public:
    engine::Weak<engine::GameObject> TutorialLook;
    engine::Weak<engine::GameObject> TutorialMove;
    engine::Weak<engine::GameObject> TutorialGrabAndThrow;
    engine::Weak<engine::GameObject> LookObject;
    engine::Weak<engine::GameObject> MoveObject;
    engine::Weak<engine::GameObject> FeedObject;
    engine::Weak<engine::GameObject> DecorObject;
    engine::Weak<engine::Button> BtnGrab;
    engine::Weak<engine::Button> BtnThrow;
    engine::Weak<engine::Button> BtnFeed;
    engine::Weak<engine::Button> BtnDecor;
    engine::Weak<engine::Button> BtnWeapon;
    engine::Weak<engine::Button> BtnShoot;
    engine::Weak<game::FreelookCameraTutorial> FreelookCameraTutorial;
    engine::Weak<game::MoveTutorial> MoveTutorial;

protected:
    void CreatedHook() override;
};

// The tutorial's overlay: for one lesson it shows the gesture area or the one button the player must use, learns
// the look and move lessons from half a second of dragging, and plays the last act, the throw at the chef, to the
// end of the tutorial. Its subscriptions are made once, when its view is ready, and stay for its life, so the
// completion runs only where the overlay has been opened since the main scene loaded.
class UIPopupTutorialPresenter : public framework::BasePopupPresenter<UIPopupTutorial, TutorialSceneModel> {
public:
    POPUP_INFO("UIPopupTutorial", true, true, false)
    // The decor shop and the weapon popup are opened through the heads-up display's popup opener, which the parts
    // that bring those popups implement. Views are not injected: the drag areas get the preference store (for
    // their first-touch events) from here.
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, LocalDataHandleService,
                                             framework::IScreenManager, IGameplayPopups, engine::PreferenceStore>;

    static constexpr double ThrowHintSeconds = 1.5;
    static constexpr double AfterThrowSeconds = 1.0;
    static constexpr double CompleteSeconds = 0.5;
    static constexpr float LookNextStepDelay = 0.2f;
    static constexpr float GrabNextStepDelay = 0.5f;

    UIPopupTutorialPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<framework::ILogService> logService,
                             std::shared_ptr<LocalDataHandleService> localData,
                             std::shared_ptr<framework::IScreenManager> screenManager,
                             std::shared_ptr<IGameplayPopups> popups,
                             std::shared_ptr<engine::PreferenceStore> preferences);
    ~UIPopupTutorialPresenter() override;

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<TutorialSceneModel> model) override;

    float timeDragTutorial = 0.5f;
    float currentTimeDragTutorial = 0.0f;

    void OnGrab();
    void OnThrow();
    void OnDrop();
    void OnFeed();
    void OnDecor();
    void OnWeapon();

protected:
    void OnViewReady() override;

private:
    void ProgressTutorial(const TutorialSignal& signal);
    void DisableMoveAndLook();
    void DelayCompleteTutorial();
    engine::Task<void> CompleteTutorial();
    void CompleteGrab();
    void CompleteFeed();
    engine::Task<void> ShowThrowHint(engine::CancellationToken token);
    void OnShoot();
    engine::Task<void> AfterThrow();
    void Wire(const engine::Weak<engine::Button>& button, void (UIPopupTutorialPresenter::*handler)());
    void OpenBubble(const char* key, bool queued);

    std::shared_ptr<framework::SignalBus> bus_; // handed to the drag areas
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<IGameplayPopups> popups_;
    std::shared_ptr<engine::PreferenceStore> preferences_;
    std::vector<engine::Connection> clicks_;
    // Ends the throw hint's wait when the overlay is opened again for another lesson.
    engine::CancellationSource openToken_;
    bool subscribed_ = false;
};

} // namespace game
