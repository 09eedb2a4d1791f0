/*
 * Watches the touches each frame for the developer gesture, provided the settings enable the
 * mediation debugger. Lifts are counted across frames in _devTapCount, and the fifth opens one of
 * three debuggers, chosen by finger count and by the spread of the first two fingers.
 */
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <cmath>
#include <fmt/format.h>

namespace sdk {

void AdBridge::checkDevGesture() {
    if (!QOLT_Data().IsMediationDebugger) {
        return;
    }
    auto& ui = engine().extension<engine::UiSystem>();
    const auto& touches = ui.touches();
    // Three fingers must stay down between lifts; dropping to two starts the count again.
    if (touches.size() < 3) {
        _devTapCount = 0;
        return;
    }
    const int width = static_cast<int>(ui.screenSize().x);
    const float distance = glm::length(touches[0].position - touches[1].position);
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("===> 3 finger trigger {0}--{1}--{2}", _devTapCount, width, distance));
    if (touches.size() >= 4 && touches.back().ended) {
        ++_devTapCount;
    }
    if (_devTapCount < 5) {
        return;
    }
    _devTapCount = 0;
    try {
        // Five touches choose the data debugger. Otherwise the spread decides: on a screen 1080
        // wide, 300 between the first two fingers opens the configured network's debugger, and 540
        // or more opens AdMob's.
        if (touches.size() >= 5) {
            FireBaseBridge::Instant().ShowDataDebuggerAsync();
        } else if (distance < static_cast<float>(width / 2)) {
            GetModule(QOLT_Data().MEDIATION_NETWORK).ShowAdDebugger();
        } else {
            engine::log::info(std::string(CONSTANT::Prefix) + "===> Open admob Debugger");
            GetModule(AD_NETWORK::Admob).ShowAdDebugger();
        }
    } catch (const std::exception& e) {
        // The placeholder network has no debugger; the gesture must not cost the bridge its frame.
        engine::log::exception(e);
    }
}

} // namespace sdk
