#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "framework/di/injectable_component.h"
#include "game/progress/local_data_handle_service.h"
#include "game/tables/rat_child_blueprint.h"

#include <memory>
#include <vector>

namespace game {

struct SkinModel {
    std::int32_t SkinID = 0;
    std::vector<engine::MaterialRef> SkinMaterial;
};

struct BodyPart {
    std::vector<engine::Weak<engine::GameObject>> part;
};

// Dresses the rat as a grown rat child: the child's body materials, and its horn, scales, back fur, tail fur and
// wings at the sizes of its current level.
class PlayerSkin : public framework::InjectableComponent<PlayerSkin> {
public:
    // The body-part groups, in the order of the rat-child table's scale columns.
    enum PartGroup : std::size_t { Horn = 0, Scale = 1, FurBack = 2, FurTail = 3, Wing = 4, GroupCount = 5 };

    void Inject(std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<RatChildBlueprint> ratChildren) {
        localDataHandleService = std::move(localData);
        ratChildBlueprint = std::move(ratChildren);
    }

    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::vector<engine::MaterialRef> defaultMaterial;
    engine::Weak<engine::Renderer> skinnedMeshRenderer;
    std::vector<SkinModel> SkinModels;
    std::vector<engine::Weak<engine::GameObject>> ListAllAccessory;
    std::shared_ptr<RatChildBlueprint> ratChildBlueprint;
    std::vector<BodyPart> bodyParts;

    // A skin id without a rat-child record at the child's level, or without a skin model, changes nothing.
    void OnChangeSkin(std::int32_t skinId);
    void ResetSkin();

protected:
    void start() override;
};

} // namespace game
