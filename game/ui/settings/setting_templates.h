#pragma once

#include "engine/scene/game_object.h"

namespace game {

engine::GameObject& UIPopupSettingTemplate(engine::GameObject& parent);
engine::GameObject& UIPopupSelectLanguageTemplate(engine::GameObject& parent);
// The language cell and the emote button, as the pool and the lists copy them.
void SelectLanguageButtonTemplate(engine::GameObject& root);
void EmoteButtonTemplate(engine::GameObject& root);

} // namespace game
