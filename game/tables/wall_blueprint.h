#pragma once

#include "game/tables/decor_record.h"

namespace game {

// The rat house's wall coverings. A table of its own, injected by its own class.
class WallBlueprint : public framework::GenericBlueprintReaderByRow<WallBlueprint, int, DecorRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"WallData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
