#pragma once

#include "engine/core/color.h"

#include <string>
#include <string_view>

namespace framework {

// Inspector grouping and conditional display; they change nothing at run time.
struct JRV_BoxGroupAttribute {
    explicit JRV_BoxGroupAttribute(std::string groupName, std::string_view backgroundColor = "#808080",
                                   std::string_view textColor = "#000000", float padding = 4.0f);

    std::string sGroupName;
    engine::Color color_BG;
    engine::Color color_Text;
    float fPadding;
};

struct JRV_ShowIfAttribute {
    explicit JRV_ShowIfAttribute(std::string conditionFieldName) : ConditionFieldName(std::move(conditionFieldName)) {}
    std::string ConditionFieldName;
};

// "#RRGGBB" or "#RRGGBBAA" ("#" added when missing); anything else is opaque white.
engine::Color ParseHtmlColor(std::string_view text);

} // namespace framework
