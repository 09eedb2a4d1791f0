#pragma once

#include "engine/assets/asset_handle.h"
#include "framework/assets/game_assets.h"
#include "game/items/grabbable_item.h"
#include "game/tables/game_enums.h"

#include <string_view>

namespace game {

class AchievementHandleService;

// A thing that shatters when it lands after the rat has carried it: its pieces (the template named after the item
// with "_Brake") take its place, and the item goes back to the pool. It breaks at most once per life in the world.
class BreakableItem : public GrabbableItem {
public:
    static constexpr std::string_view PiecesSuffix = "_Brake";

    BreakableItem() = default;
    BreakableItem(const BreakableItem& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BreakableItem>(*this); }
    void InjectFrom(framework::di::Scope& scope) override { scope.Inject(*this); }

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<QuestService> questService, std::shared_ptr<framework::IGameAssets> assets,
                std::shared_ptr<AchievementHandleService> achievements) {
        GrabbableItem::Inject(std::move(bus), std::move(localData), std::move(questService));
        gameAssets = std::move(assets);
        achievement = std::move(achievements);
    }

    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::shared_ptr<AchievementHandleService> achievement;
    engine::Weak<engine::GameObject> BreakableObject; // the pieces' template, once loaded
    engine::Weak<engine::GameObject> breakPath;       // the pieces spawned by the last break
    BreakItem Item = BreakItem::None;
    bool IsBreak = false;

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onEnable() override;
    void start() override;

private:
    void OnReset();
    void Break();
    void CountBreak() const;

    engine::AssetHandle piecesHandle_;
};

// The pieces of a broken item: put back together each time they are spawned, and back to the pool 10 s later.
class ResetItemBreak : public engine::CloneableComponent<ResetItemBreak> {
public:
    static constexpr double LifeSeconds = 10.0;

    std::vector<engine::Vector3> BreakablePositions;
    std::vector<engine::Quaternion> BreakableRotations;
    std::vector<engine::Weak<engine::GameObject>> BreakableTransforms;
    MeshRendererList BreakableMesh;

    // Authoring: the direct children and their renderers; then each listed piece's local pose.
    void GetBreakableParts();
    void GetPositionsAndQuaternions();

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::RoutineHandle timer_;
};

} // namespace game
