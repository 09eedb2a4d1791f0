#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/canvas_group.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"

#include <memory>
#include <vector>

namespace game {

class IUIService {
public:
    virtual ~IUIService() = default;
    virtual void HideAllUICache() = 0;
    virtual void ShowCachedUI() = 0;
    virtual void HideAllUINotBlockRaycast() = 0;
    virtual void ShowCachedUINotBlockRaycast() = 0;
};

// Hides every visible top-level screen of the show layer and shows the same ones again. A hide replaces what the
// last hide remembered.
class UIService : public IUIService {
public:
    using Dependencies = framework::di::Deps<framework::IScreenManager, framework::SignalBus>;
    using Interfaces = framework::di::TypeList<IUIService>;

    UIService(std::shared_ptr<framework::IScreenManager> screenManager, std::shared_ptr<framework::SignalBus>)
        : screenManager_(std::move(screenManager)) {}

    void HideAllUICache() override { hide(false); }
    void ShowCachedUI() override;
    void HideAllUINotBlockRaycast() override { hide(true); }
    void ShowCachedUINotBlockRaycast() override { ShowCachedUI(); }

private:
    void hide(bool blockRaycasts);

    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::vector<engine::Weak<engine::CanvasGroup>> cacheCanvasGroups;
};

} // namespace game
