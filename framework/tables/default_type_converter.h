#pragma once

#include "engine/json/json_limits.h"
#include "framework/tables/type_converter.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace framework {

// Types without a rule are read and written as JSON; the type needs nlohmann's from_json and to_json. An empty
// cell gives nothing (the default value). Type names inside the text create nothing: it is read as the member's
// own type only.
template <class T>
struct DefaultTypeConverter {
    static T FromString(std::string_view text) {
        if (text.empty()) {
            return T{};
        }
        try {
            engine::json::requireDepthWithin(text);
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception&) {
            ThrowConversionFailed<T>(text);
        }
    }
    static std::string ToString(const T& value) { return nlohmann::json(value).dump(); }
};

} // namespace framework
