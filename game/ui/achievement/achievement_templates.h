#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupAchievementViewTemplate(engine::GameObject& parent);
engine::GameObject& UIPopupAchievementNoticeViewTemplate(engine::GameObject& parent);
// The list's cell, an object template of the asset store under "AchievementItemView".
void AchievementItemViewTemplate(engine::GameObject& root);

} // namespace game
