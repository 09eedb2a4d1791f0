#pragma once

#include <string_view>

namespace framework {

// Where a presenter's view comes from: the asset key of its view template, which is also the name of the child of
// the show layer that manual initialisation looks for.
struct ScreenInfoAttribute {
    std::string_view ScreenPath;
    bool isPopupInfo = false;
    bool IsEnableBlur = false;
    bool IsCloseWhenTapOutside = false;
    bool IsOverlay = false;
};

// A popup's attribute. Only IsOverlay changes anything: an overlay popup goes under the overlay layer.
struct PopupInfoAttribute : ScreenInfoAttribute {
    constexpr explicit PopupInfoAttribute(std::string_view screenPath, bool isEnableBlur = true,
                                          bool isCloseWhenTapOutside = true, bool isOverlay = false)
        : ScreenInfoAttribute{screenPath, true, isEnableBlur, isCloseWhenTapOutside, isOverlay} {}
};

} // namespace framework

// Declares a presenter class's own attribute; each concrete presenter class writes one, since a subclass names
// its own view template.
#define SCREEN_INFO(path)                                                                                              \
    static constexpr ::framework::ScreenInfoAttribute kScreenInfo{path};                                               \
    const ::framework::ScreenInfoAttribute& GetScreenInfo() const override {                                           \
        return kScreenInfo;                                                                                            \
    }

#define POPUP_INFO(...)                                                                                                \
    static constexpr ::framework::PopupInfoAttribute kScreenInfo{__VA_ARGS__};                                         \
    const ::framework::ScreenInfoAttribute& GetScreenInfo() const override {                                           \
        return kScreenInfo;                                                                                            \
    }
