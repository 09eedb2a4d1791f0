#pragma once

#include "engine/events/event.h"
#include "services/max/max_ad_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// MAX's named screen positions of banners and medium rectangles.
enum class MaxAdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

enum class MaxFullScreenFormat { AppOpen, Interstitial, Rewarded };
enum class MaxViewFormat { Banner, MRec };

// MAX's own format names, as its ad information carries them.
std::string_view maxFormatName(MaxFullScreenFormat format);
std::string_view maxFormatName(MaxViewFormat format);

// One network's answer in the waterfall of a failed load.
struct MaxNetworkResponse {
    std::optional<std::string> mediatedNetwork;
    std::string adLoadState; // "AdLoadNotAttempted", "AdLoaded" or "FailedToLoad"
    std::optional<std::string> error;
};

struct MaxWaterfall {
    std::string name;
    std::string testName;
    std::vector<MaxNetworkResponse> networkResponses;
};

struct MaxErrorInfo {
    std::string code; // the error code's name, for example "NoFill"
    std::string message;
    MaxWaterfall waterfall;
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

// What MAX reports about the ads of one full-screen format, for every unit of it.
struct MaxFullScreenCallbacks {
    engine::Event<const std::string&, const MaxAdInfo&> onAdLoaded;
    engine::Event<const std::string&, const MaxErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const MaxAdInfo&> onAdDisplayed;
    engine::Event<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> onAdDisplayFailed;
    engine::Event<const std::string&, const MaxAdInfo&> onAdClicked;
    engine::Event<const std::string&, const MaxAdInfo&> onAdHidden;
    engine::Event<const std::string&, const MaxAdInfo&> onAdRevenuePaid;
    engine::Event<const std::string&, const MaxReward&, const MaxAdInfo&> onAdReceivedReward;
};

// What MAX reports about the views of banners or of medium rectangles.
struct MaxViewCallbacks {
    engine::Event<const std::string&, const MaxAdInfo&> onAdLoaded;
    engine::Event<const std::string&, const MaxErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const MaxAdInfo&> onAdClicked;
    engine::Event<const std::string&, const MaxAdInfo&> onAdRevenuePaid;
    engine::Event<const std::string&, const MaxAdInfo&> onAdExpanded;
    engine::Event<const std::string&, const MaxAdInfo&> onAdCollapsed;
};

} // namespace services
