#pragma once

#include <functional>
#include <string>

namespace game::GameAnalytics {

// Where the shell's one-parameter events go: the kit's analytics bridge once the composition connects it.
// Tests point it at a recorder.
inline std::function<void(const std::string&)> OneParamSink;

// An analytics event with the single integer parameter "value" = 1.
inline void LogEventWithOneParam(const std::string& name) {
    if (OneParamSink) {
        OneParamSink(name);
    }
}

} // namespace game::GameAnalytics
