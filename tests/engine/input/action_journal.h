/*
 * Subscribes to an action's notifications and turns each one into a short text, so a test can
 * compare a whole sequence of phases and values in one expectation.
 */
#pragma once

#include "engine/input/input_action.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace enginetest {

// Records an action's notifications as "phase(x,y)".
struct ActionJournal {
    // The callbacks capture this, so a journal has to stay at the same address while it is
    // subscribed.
    explicit ActionJournal(engine::InputAction& action) {
        started_ = action.started.subscribe([this](const auto& c) { add("started", c); });
        performed_ = action.performed.subscribe([this](const auto& c) { add("performed", c); });
        canceled_ = action.canceled.subscribe([this](const auto& c) { add("canceled", c); });
    }
    // Empties the journal while reading it, so two calls in a row each return only what arrived in
    // between.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    void add(const char* phase, const engine::InputActionCallbackContext& c) {
        // Buttons are read as a Vector2 too, which is why a pressed one shows up as
        // "started(1,0)".
        const auto v = c.readValue<engine::Vector2>();
        lines.push_back(fmt::format("{}({:g},{:g})", phase, v.x, v.y));
    }
    engine::Connection started_, performed_, canceled_;
};

} // namespace enginetest
