/*
 * Row layout and reader for the table of reactions, pairing an animation name with a time, effect,
 * sound and priority.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct SpecialReactionRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string AnimName;
    float Time = 0;
    std::string VFX;
    std::string Sound;
    bool ChaosPatrol = false;
    int Priority = 0;
};
// Boost.Describe sees the listed members alone; a field left out here stays invisible to code that
// walks the description.
BOOST_DESCRIBE_STRUCT(SpecialReactionRecord, (), (Id, AnimName, Time, VFX, Sound, ChaosPatrol, Priority))

// The characters' special reactions to weapons, keyed by the SpecialReaction value.
class SpecialReactionBlueprint
    : public framework::GenericBlueprintReaderByRow<SpecialReactionBlueprint, int, SpecialReactionRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"SpecialReactionData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
