/*
 * awake publishes the current orientation and starts a routine that polls for changes. A poll
 * writes and logs only when the device differs from the published value, and onDestroy clears the
 * flag that the routine's loop tests.
 */
#include "framework/app/detect_rotate_orientation.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"

#include <boost/describe/enum_to_string.hpp>
#include <string>

namespace framework {

void DetectRotateOrientation::awake() {
    // Must be set before the routine starts, because Detect leaves its loop as soon as it reads
    // false.
    isAlive = true;
    state.setValue(device_.orientation());
    engine::startRoutine(*this, [this](engine::CancellationToken token) { return Detect(std::move(token)); });
}

void DetectRotateOrientation::onDestroy() {
    isAlive = false;
}

engine::Task<void> DetectRotateOrientation::Detect(engine::CancellationToken token) {
    engine::log::info("Start Detect Orientation");
    // The token ends the wait when the component goes, so the routine never outlives it.
    while (isAlive) {
        Poll();
        co_await engine::delay(0.1, token);
    }
}

void DetectRotateOrientation::Poll() {
    const engine::DeviceOrientation now = device_.orientation();
    // The comparison is with the published value, so one set from outside lasts only until a poll
    // finds the device different.
    if (state.value() == now) {
        return;
    }
    state.setValue(now);
    engine::log::info(std::string("Change Device Orientation = ") + boost::describe::enum_to_string(now, "") +
                      " Screen Orientation = " + boost::describe::enum_to_string(device_.screenOrientation(), ""));
}

} // namespace framework
