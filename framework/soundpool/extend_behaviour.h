#pragma once

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/component.h"

#include <any>
#include <string>
#include <vector>

namespace framework {

// The component base of the shared library: a random pick that avoids repeating the last one.
class ExtendBehaviour : public engine::Component {
public:
    ExtendBehaviour() = default;
    ExtendBehaviour(const ExtendBehaviour& other) = default;

    bool _bConsoleLog = true;
    bool _bDisplayLog = false;
    std::string _sDebugLog;
    int _iLogIndex = 0;
    std::any lastPickedItem;

    // A random item other than the last pick; the default value (with a log line) when there is none.
    template <typename T>
    T PickRandom(const std::vector<T>& list);
    void DebugLog(const std::string& message) { static_cast<void>(message); }
    void ClearLog() {
        _sDebugLog.clear();
        _iLogIndex = 0;
    }

protected:
    void awake() override { ClearLog(); }
    engine::Random random{0x5eed};
};

template <typename T>
T ExtendBehaviour::PickRandom(const std::vector<T>& list) {
    if (list.empty()) {
        engine::log::error("The list cannot be null or empty.");
        return T{};
    }
    const T* last = std::any_cast<T>(&lastPickedItem);
    std::vector<const T*> available;
    for (const auto& item : list) {
        if (!last || !(item == *last)) {
            available.push_back(&item);
        }
    }
    if (available.empty()) {
        engine::log::warning("No available items to pick. All items are the same as the last picked.");
        return T{};
    }
    const T& picked =
        *available[static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(available.size())))];
    lastPickedItem = picked;
    return picked;
}

} // namespace framework
