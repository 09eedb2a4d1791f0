/*
 * Turns a payload element into text; ad and revenue objects give an empty string, just as an
 * absent element does.
 */
#include "sdk/core/event_table.h"

namespace sdk {

std::string toText(const KitValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return {};
}

} // namespace sdk
