#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// Ad formats. Wherever the kit walks all formats it goes in this value order.
enum class AD_TYPE : std::int32_t {
    Aoa = 0,
    Banner = 1,
    Inter = 2,
    Reward = 3,
    Native = 4,
    MRecs = 5,
    Collapse = 6,
    NativeOverlay = 7
};
BOOST_DESCRIBE_ENUM(AD_TYPE, Aoa, Banner, Inter, Reward, Native, MRecs, Collapse, NativeOverlay)

inline constexpr std::size_t kAdTypeCount = 8;
inline constexpr std::array<AD_TYPE, kAdTypeCount> kAllAdTypes = {
    AD_TYPE::Aoa,    AD_TYPE::Banner, AD_TYPE::Inter,    AD_TYPE::Reward,
    AD_TYPE::Native, AD_TYPE::MRecs,  AD_TYPE::Collapse, AD_TYPE::NativeOverlay};

// Ad networks. Only Base, Max and Admob have a network module; the others are served by Base.
enum class AD_NETWORK : std::int32_t { Base = 0, Max = 1, Admob = 2, IronSource = 3, Yandex = 4, Pangle = 5 };
BOOST_DESCRIBE_ENUM(AD_NETWORK, Base, Max, Admob, IronSource, Yandex, Pangle)

// The state a caller's show callback receives with the unit ID.
enum class AdUnitState : std::int32_t {
    None = 0,
    PreOpen = 1,
    Open = 2,
    Click = 3,
    Watched = 4,
    Closed = 5,
    Interupt = 6,
    Impression = 7
};
BOOST_DESCRIBE_ENUM(AdUnitState, None, PreOpen, Open, Click, Watched, Closed, Interupt, Impression)

// Keys of the kit's event table. Declared in the kit's historical order; only the values matter.
enum class AdUnitEvent : std::int32_t {
    OnLoaded = 0,
    OnLoadFailed = 1,
    OnPreOpen = 9,
    OnShowed = 2,
    OnShowFailed = 3,
    OnClick = 4,
    OnClosed = 5,
    OnImpression = 6,
    OnPaid = 7,
    OnRewarded = 8,
    OnInterrupt = 10,
    OnLoad = 11,
};
BOOST_DESCRIBE_ENUM(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed, OnShowFailed, OnClick, OnClosed,
                    OnImpression, OnPaid, OnRewarded, OnInterrupt, OnLoad)

inline constexpr std::size_t kAdUnitEventCount = 12;

enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    Custom = -1,
};
BOOST_DESCRIBE_ENUM(BannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
                    BottomCenter, BottomRight, Custom)

// The exact-case name of a described value; the number as text for a value the enumeration does not name.
template <typename E>
std::string enumName(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<std::int64_t>(value));
}

// Exact-case parse; nothing for an unknown name.
template <typename E>
std::optional<E> parseEnum(std::string_view text) {
    E value{};
    const std::string name(text);
    if (boost::describe::enum_from_string(name.c_str(), value)) {
        return value;
    }
    return std::nullopt;
}

} // namespace sdk
