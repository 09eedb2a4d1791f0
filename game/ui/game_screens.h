#pragma once

#include "engine/assets/asset_store.h"
#include "framework/ui/view_templates.h"

namespace game {

// Every view template of the game screens, under its view class name.
void RegisterGameScreenViews(framework::ViewTemplateRegistry& views);
// The game screens' object templates of the asset store (list cells).
void AddGameScreenTemplates(engine::AssetStore& assets);

} // namespace game
