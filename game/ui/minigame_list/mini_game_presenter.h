#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/game_assets.h"
#include "framework/di/dependency_container.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/screen_info.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/ui/minigame_list/mini_game_item_presenter.h"
#include "game/ui/widgets/ui_popup_base_view.h"

#include <memory>
#include <vector>

namespace game {

// The cells stand one under the other across the list's content, which grows to hold them.
class UIPopupMiniGame : public UIPopupBaseView {
public:
    static constexpr float CellHeight = 170.0f;
    static constexpr float CellSpacing = 12.0f;

    engine::Weak<engine::Button> BtnClose;
    std::vector<engine::Weak<MiniGameItemView>> ListMiniGameItems;
    engine::Weak<engine::RectTransform> Content;

protected:
    void CreatedHook() override;
};

// The list of available mini-games, one cell per listed table row, rebuilt at every opening. A cell's play
// closes it; so does its close button, which also asks for the triggered interstitial.
class MiniGamePresenter : public framework::BasePopupPresenter<UIPopupMiniGame> {
public:
    POPUP_INFO("UIPopupMiniGame", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::IGameAssets,
                                             MiniGameBlueprint, framework::IDependencyContainer>;

    static constexpr const char* CellTemplate = "MiniGameItemView";

    MiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                      std::shared_ptr<framework::ILogService> logService,
                      std::shared_ptr<framework::IGameAssets> gameAssets,
                      std::shared_ptr<MiniGameBlueprint> blueprint,
                      std::shared_ptr<framework::IDependencyContainer> container);
    ~MiniGamePresenter() override;

    engine::Task<void> BindData() override;

    const std::vector<std::shared_ptr<MiniGameItemPresenter>>& Cells() const { return listMiniGameItems; }
    void OnPlay();
    void OnClose();

protected:
    void OnViewReady() override;

private:
    engine::Task<void> FillList(unsigned opening);
    engine::Task<void> ReleaseAfter(double seconds);
    void PlaceCell(engine::GameObject& cell, std::size_t index);
    // Every cell gives up its subscriptions and goes back to the pool.
    void ReleaseCells();

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::vector<std::shared_ptr<MiniGameItemPresenter>> listMiniGameItems;
    engine::TypedAssetHandle<engine::ObjectTemplate> cellTemplate_;
    engine::Connection closeClick_;
    unsigned opening_ = 0;
};

} // namespace game
