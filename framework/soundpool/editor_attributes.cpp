/*
 * Parses HTML-style hex colours into engine colours, and builds the box-group attribute by running
 * both of its colour texts through that parser.
 */
#include "framework/soundpool/editor_attributes.h"

#include <charconv>

namespace framework {

JRV_BoxGroupAttribute::JRV_BoxGroupAttribute(std::string groupName, std::string_view backgroundColor,
                                             std::string_view textColor, float padding)
    : sGroupName(std::move(groupName)), color_BG(ParseHtmlColor(backgroundColor)),
      color_Text(ParseHtmlColor(textColor)), fPadding(padding) {}

engine::Color ParseHtmlColor(std::string_view text) {
    std::string hex(text);
    if (hex.empty() || hex.front() != '#') {
        hex.insert(hex.begin(), '#');
    }
    const std::string_view digits = std::string_view(hex).substr(1);
    if (digits.size() != 6 && digits.size() != 8) {
        return engine::Color::white();
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Six digits give three rounds, so alpha keeps its 1.0: "#FF8000" becomes 1.0, about 0.502,
    // 0.0, 1.0.
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = digits.data() + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops at the first non-hex character without an error, so "1G" is caught only
        // by the end check.
        if (error != std::errc() || end != first + 2) {
            return engine::Color::white();
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace framework
