#pragma once

#include "game/tables/decor_record.h"

namespace game {

// The rat house's decorations. A table of its own, injected by its own class.
class DecorBlueprint : public framework::GenericBlueprintReaderByRow<DecorBlueprint, int, DecorRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"DecorData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
