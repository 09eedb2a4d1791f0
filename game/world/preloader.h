#pragma once

#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "game/tables/special_reaction_blueprint.h"
#include "game/tables/wall_blueprint.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Asks the asset library, when it starts, to load early the assets a first use would otherwise wait for: the
// special reactions' effects, the wall coverings, the achievement cell, the decor element and the intro.
// Nothing waits for the loads; they are released with the scene.
class Preloader : public framework::InjectableComponent<Preloader> {
public:
    void Inject(std::shared_ptr<SpecialReactionBlueprint> specialReactions, std::shared_ptr<WallBlueprint> walls,
                std::shared_ptr<framework::IGameAssets> gameAssets) {
        specialReactions_ = std::move(specialReactions);
        walls_ = std::move(walls);
        gameAssets_ = std::move(gameAssets);
    }

    // The keys in the order they are asked for.
    std::vector<std::string> Keys() const;

protected:
    void start() override;

private:
    std::shared_ptr<SpecialReactionBlueprint> specialReactions_;
    std::shared_ptr<WallBlueprint> walls_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
};

} // namespace game
