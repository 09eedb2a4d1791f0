#pragma once

#include "engine/core/color.h"
#include "services/admob/admob_ad_value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class GameObject;
}

namespace services {

struct AdMobError {
    std::int32_t code = 0;
    std::string message;
};

// What the network says about the response that filled an ad.
struct AdMobResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string text() const { return "ResponseId: " + responseId + " Adapter: " + adapter; }
};

// An ad request: only text extras are used by the kit.
struct AdMobRequest {
    std::map<std::string, std::string> extras;
};

enum class AdMobFullScreenFormat { AppOpen, Interstitial, Rewarded };

enum class AdMobAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Where a view goes: an anchor, or its top-left corner in density-independent pixels from the screen's.
struct AdMobPoint {
    int x = 0;
    int y = 0;
    bool operator==(const AdMobPoint&) const = default;
};
using AdMobPosition = std::variant<AdMobAnchor, AdMobPoint>;

struct AdMobAdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false; // anchored adaptive at the full screen width
    static AdMobAdSize banner() { return {320, 50, false}; }
    static AdMobAdSize mediumRectangle() { return {300, 250, false}; }
    static AdMobAdSize adaptiveFullWidth(int widthDp) { return {widthDp, 50, true}; }
    bool operator==(const AdMobAdSize&) const = default;
};

// An image the network hands over with a native ad; the simulation paints it as a plain colour.
struct AdMobTexture {
    int width = 0;
    int height = 0;
    engine::Color color = engine::Color::white();
    std::string name;
};

} // namespace services
