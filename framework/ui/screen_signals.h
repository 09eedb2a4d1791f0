/*
 * Payload structs for the signal bus that tell listeners such as the screen manager about scene
 * loads and changes to screens and popups.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace framework {

// A forward declaration is enough, since shared_ptr can hold an incomplete type.
class IScreenPresenter;

struct StartLoadingNewSceneSignal {
    std::vector<std::string> CurrentScreenName;
    std::vector<std::string> TargetScreenName;
    std::string ActiveScreenName;
};

struct FinishLoadingNewSceneSignal {
    std::vector<std::string> CurrentScreenName;
    std::vector<std::string> TargetScreenName;
    std::string ActiveScreenName;
};

struct ScreenShowSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct ScreenCloseSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct ScreenHideSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct ManualInitScreenSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
    // InitScreenManually fills this from its autoBindData argument; other senders get false unless
    // they set it.
    bool IncludingBindData = false;
};
struct ScreenSelfDestroyedSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct ForceDestroyScreenSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct PopupShowedSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
struct PopupHiddenSignal {
    std::shared_ptr<IScreenPresenter> ScreenPresenter;
};
// Carries no presenter, so a handler must find the popup concerned from its own state.
struct PopupBlurBgShowedSignal {};

} // namespace framework
