#include "sdk/placeholder/placeholder_view.h"

#include "sdk/core/kit_environment.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sdk {
namespace {

Vector2f readVector(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::runtime_error(what + " must be [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

} // namespace

PlaceholderView loadPlaceholderView(std::string_view templateName) {
    const auto text = KitEnvironment::resourceText(templateName);
    if (!text) {
        throw std::runtime_error("template " + std::string(templateName) + " is missing");
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("template " + std::string(templateName) + " is not a JSON object");
    }
    PlaceholderView view;
    view.templateName = std::string(templateName);
    view.label = doc.value("label", "");
    if (auto it = doc.find("buttons"); it != doc.end() && it->is_array()) {
        for (const auto& b : *it) {
            view.buttons.push_back({b.value("name", ""), b.value("text", ""), nullptr});
        }
    }
    if (auto it = doc.find("panel"); it != doc.end()) {
        view.panel = RectAnchors{readVector(it->at("anchorMin"), "panel.anchorMin"),
                                 readVector(it->at("anchorMax"), "panel.anchorMax")};
    }
    return view;
}

RectAnchors anchorsFor(BannerPosition position, float h, const RectAnchors& current) {
    switch (position) {
    case BannerPosition::TopLeft:
    case BannerPosition::CenterLeft:
        return {{0.0f, 1.0f - h}, {0.5f, 1.0f}};
    case BannerPosition::TopCenter:
    case BannerPosition::Centered:
        return {{h, 1.0f - h}, {1.0f - h, 1.0f}};
    case BannerPosition::TopRight:
    case BannerPosition::CenterRight:
        return {{0.5f, 1.0f - h}, {1.0f, 1.0f}};
    case BannerPosition::BottomLeft:
        return {{0.0f, 0.0f}, {0.5f, h}};
    case BannerPosition::BottomCenter:
        return {{h, 0.0f}, {1.0f - h, h}};
    case BannerPosition::BottomRight:
        return {{0.5f, 0.0f}, {1.0f, h}};
    case BannerPosition::Custom:
        break;
    }
    return current;
}

} // namespace sdk
