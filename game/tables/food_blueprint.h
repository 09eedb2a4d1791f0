#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct FoodRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string Name;
    int Exp = 0;
    std::string ImgIcon;
    std::string Source;
};
BOOST_DESCRIBE_STRUCT(FoodRecord, (), (Id, Name, Exp, ImgIcon, Source))

// Foods, keyed by the FoodItem value of each edible item; Name is the FoodItem name.
class FoodBlueprint : public framework::GenericBlueprintReaderByRow<FoodBlueprint, int, FoodRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"FoodData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
