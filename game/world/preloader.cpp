/*
 * Builds its key list in a fixed order, reaction effects first, then wall icons, then three
 * constant names; a missing table just shortens the list.
 */
#include "game/world/preloader.h"

namespace game {

std::vector<std::string> Preloader::Keys() const {
    std::vector<std::string> keys;
    if (specialReactions_) {
        for (const auto& [id, row] : *specialReactions_) {
            // Reactions without an effect are skipped, so no load is requested for them.
            if (!row.VFX.empty()) {
                keys.push_back(row.VFX);
            }
        }
    }
    if (walls_) {
        for (const auto& [id, row] : *walls_) {
            keys.push_back(row.LocalizeIconKey);
        }
    }
    for (const char* key : {"AchievementItemView", "DecorElement", "Cutscene_01"}) {
        keys.emplace_back(key);
    }
    return keys;
}

void Preloader::start() {
    if (!gameAssets_) {
        return;
    }
    for (const auto& key : Keys()) {
        gameAssets_->LoadAssetAsync(key);
    }
}

} // namespace game
