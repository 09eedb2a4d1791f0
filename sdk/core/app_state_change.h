#pragma once

namespace sdk {

enum class AppState { Foreground, Background };

// A scene component that wants to hear when the application comes to the foreground or goes to the background.
// The ad bridge tells every such component of the loaded scenes at each focus change.
class IAppStateChange {
public:
    virtual ~IAppStateChange() = default;
    virtual void OnAppStateChanged(AppState state) = 0;
};

} // namespace sdk
