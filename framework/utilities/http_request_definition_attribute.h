#pragma once

#include <string>
#include <utility>

namespace framework::utilities {

// Names the route of a request definition; a definition carries it as a static descriptor.
struct HttpRequestDefinitionAttribute {
    explicit HttpRequestDefinitionAttribute(std::string route) : route(std::move(route)) {}
    std::string route;
};

} // namespace framework::utilities
