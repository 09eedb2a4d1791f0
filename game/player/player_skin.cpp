/*
 * Applies a rat child's look to the player and remembers the choice in the local data service. A
 * change looks up the table row for the skin at the child's level, then sets part scales and body
 * materials, saves the id and logs the use. start() replays the saved id, where 0 stands for the
 * default look that ResetSkin() restores.
 */
#include "game/player/player_skin.h"

#include "game/shell/ads/game_analytics.h"

#include <algorithm>

namespace game {
namespace {

float scaleOf(const RatChildRecord& record, std::size_t group) {
    switch (group) {
    case PlayerSkin::Horn:
        return record.HornScale;
    case PlayerSkin::Scale:
        return record.ScaleScale;
    case PlayerSkin::FurBack:
        return record.FurBackScale;
    case PlayerSkin::FurTail:
        return record.FurTailScale;
    case PlayerSkin::Wing:
        return record.WingScale;
    default:
        return 0.0f;
    }
}

} // namespace

void PlayerSkin::start() {
    if (localDataHandleService && localDataHandleService->CurrentSkinID() != 0) {
        OnChangeSkin(localDataHandleService->CurrentSkinID());
    }
}

void PlayerSkin::OnChangeSkin(std::int32_t skinId) {
    if (!localDataHandleService || !ratChildBlueprint) {
        return;
    }
    const auto ratData = localDataHandleService->GetRatDataById(skinId);
    // A skin with no saved rat data is dressed as level 1.
    const std::int32_t level = ratData ? ratData->Level : 1;
    const RatChildRecord* record = nullptr;
    for (const auto& [id, row] : *ratChildBlueprint) {
        if (row.RatId == skinId && row.Level == level) {
            record = &row;
            break;
        }
    }
    const auto model = std::find_if(SkinModels.begin(), SkinModels.end(),
                                    [skinId](const SkinModel& m) { return m.SkinID == skinId; });
    // Both lookups are checked before the first change, so the rat is not left half dressed.
    if (!record || model == SkinModels.end()) {
        return;
    }
    for (std::size_t group = 0; group < bodyParts.size() && group < GroupCount; ++group) {
        const float scale = scaleOf(*record, group);
        for (const auto& part : bodyParts[group].part) {
            if (engine::GameObject* o = part.get()) {
                // A scale of 0 hides the part, while 1.2 shows it at 1.2 on all axes.
                o->setActive(scale > 0.0f);
                o->transform().setLocalScale(engine::Vector3{scale});
            }
        }
    }
    if (auto* body = skinnedMeshRenderer.get()) {
        body->setMaterials(model->SkinMaterial);
    }
    localDataHandleService->SetCurrentSkinID(skinId);
    GameAnalytics::LogEventWithParameterAsync(
        "rat_skin_usage", {{"rat_skin_usage_skin_id", std::int64_t{localDataHandleService->CurrentSkinID()}}});
}

void PlayerSkin::ResetSkin() {
    if (auto* body = skinnedMeshRenderer.get()) {
        body->setMaterials(defaultMaterial);
    }
    for (const auto& accessory : ListAllAccessory) {
        if (engine::GameObject* o = accessory.get()) {
            o->setActive(false);
        }
    }
    if (localDataHandleService) {
        // Saving 0 keeps start() from dressing the rat again next time.
        localDataHandleService->SetCurrentSkinID(0);
    }
}

} // namespace game
