#pragma once

#include "engine/tasks/awaitables.h"

namespace framework {

// Waits by duration. Our waits are cheap values, so nothing is cached.
namespace WaitPool {
inline auto Wait(double seconds) {
    return engine::delay(seconds, engine::TimeKind::Scaled);
}
inline auto WaitRealTime(double seconds) {
    return engine::delay(seconds, engine::TimeKind::Realtime);
}
inline auto WaitEndOfFrame() {
    return engine::endOfFrame();
}
} // namespace WaitPool

} // namespace framework
