#pragma once

#include "game/tables/decor_record.h"

namespace game {

// The rat house's doors. A table of its own, injected by its own class.
class DoorBlueprint : public framework::GenericBlueprintReaderByRow<DoorBlueprint, int, DecorRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"DoorData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
