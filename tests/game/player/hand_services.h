#pragma once

#include "engine/assets/asset_store.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/resources.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "game/items/item_outline.h"
#include "game/items/raycast_service.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/progress/quest_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/tables/achievement_blueprint.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/food_blueprint.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/tables/quest_blueprint.h"
#include "game/tables/rat_child_blueprint.h"
#include "game/tables/wall_blueprint.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// Records the notices the rat asks for instead of opening popups.
class RecordingNotices : public INoticePopups {
public:
    void OpenNotice(std::shared_ptr<PopupNoticeModel> model) override { notices.push_back(model->Type); }
    void OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel>) override {}
    std::vector<NoticeType> notices;
};

// Keeps what is outlined: the renderers' owners, in order of the calls.
class RecordingOutline : public IItemOutline {
public:
    void AddOutline(const MeshRendererList& renderers) override { ++added, lit = renderers; }
    void RemoveOutline(const MeshRendererList& renderers) override {
        ++removed;
        if (!renderers.empty() && !lit.empty() && renderers.front() == lit.front()) {
            lit.clear();
        }
    }
    int added = 0;
    int removed = 0;
    MeshRendererList lit;
};

template <typename Table>
std::shared_ptr<Table> loadTable(const char* name) {
    auto table = std::make_shared<Table>();
    const auto text = engine::Resources(RR_SOURCE_DIR "/resources").loadText(std::string("BlueprintData/") + name);
    if (text) {
        table->DeserializeFromCsv(*text);
    }
    return table;
}

// The saved progress as the world's scope holds it: the documents the test keeps, empty lists of the others, the
// (empty) tables the facade is made from, so it builds from the container in any of its forms, the facade itself
// and the component cache.
inline void registerSavedProgress(framework::di::ContainerBuilder& b, std::shared_ptr<GameData> gameData,
                                  std::shared_ptr<UserLocalData> userData, std::shared_ptr<TutorialData> tutorialData) {
    b.RegisterInstance(std::move(gameData)).AsSelf();
    b.RegisterInstance(std::move(userData)).AsSelf();
    b.RegisterInstance(std::move(tutorialData)).AsSelf();
    b.RegisterInstance(std::make_shared<GameModeBlueprint>()).AsSelf();
    b.RegisterInstance(std::make_shared<MiniGameBlueprint>()).AsSelf();
    b.RegisterInstance(std::make_shared<ListAchievementData>()).AsSelf();
    b.RegisterInstance(std::make_shared<ListMiniGameData>()).AsSelf();
    b.RegisterInstance(std::make_shared<ListWeaponData>()).AsSelf();
    b.RegisterInstance(std::make_shared<ListQuestData>()).AsSelf();
    b.Register<LocalDataHandleService>(framework::di::Lifetime::Singleton).AsSelf();
    b.Register<ComponentLocatorService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
}

// What the rat's hand, skin, ragdoll and warning take from the world's scope, on top of the saved data: the
// game's food, rat-child and achievement tables, the quest and achievement services, the notices, the batched
// raycasts and (when given) an outline service.
inline void registerHandServices(framework::di::ContainerBuilder& b, engine::AssetStore& store,
                                 engine::PhysicsSystem& physics, std::shared_ptr<RecordingNotices> notices,
                                 std::shared_ptr<IItemOutline> outline = nullptr) {
    b.RegisterInstance<framework::IGameAssets>(
         std::make_shared<framework::GameAssets>(std::shared_ptr<engine::AssetStore>(&store, [](auto*) {})))
        .AsSelf();
    b.RegisterInstance(loadTable<FoodBlueprint>("FoodData")).AsSelf();
    b.RegisterInstance(loadTable<RatChildBlueprint>("RatChildData")).AsSelf();
    b.RegisterInstance(loadTable<AchievementBlueprint>("AchievementData")).AsSelf();
    b.RegisterInstance(std::make_shared<QuestBlueprint>()).AsSelf();
    b.RegisterInstance(std::make_shared<WallBlueprint>()).AsSelf();
    b.RegisterInstance(std::make_shared<DoorBlueprint>()).AsSelf();
    b.RegisterInstance(std::make_shared<DecorBlueprint>()).AsSelf();
    b.RegisterInstance<INoticePopups>(std::move(notices)).AsSelf();
    b.Register<QuestService>(framework::di::Lifetime::Singleton).AsSelf();
    b.Register<AchievementHandleService>(framework::di::Lifetime::Singleton).AsSelf();
    b.RegisterInstance(std::make_shared<RaycastService>(physics)).AsImplementedInterfaces();
    if (outline) {
        b.RegisterInstance<IItemOutline>(std::move(outline)).AsSelf();
    }
}

} // namespace game::testing
