/*
 * Supplies the game's two steps in the template's loading sequence and the single compiled copy of
 * that template.
 */
#include "game/shell/loading/loading_screen.h"

#include "game/shell/ads/game_analytics.h"
#include "template/scenes/loading/loading_screen_core_impl.h"

// Pairs with the extern template declaration in the header, which keeps other sources from
// instantiating the core; without this line the linker would not find it.
template class apptemplate::LoadingScreenCore<framework::BaseScreenPresenter<game::LoadingScreenView>>;

namespace game {

void LoadingScreenPresenter::OnScreenStarting() {
    GameAnalytics::LogEventWithOneParam("open_app");
}

engine::Task<void> LoadingScreenPresenter::PreloadBeforeNextScene() {
    // Keeps the presenter alive while the loads are awaited.
    auto self = shared_from_this();
    for (const char* key : {"HomeScreenView", "ModeItem"}) {
        auto handle = Assets().LoadAssetAsync(key);
        co_await handle;
    }
}

} // namespace game
