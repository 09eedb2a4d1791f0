#pragma once

#include "engine/log/log.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"

#include <string>

// The services' start-up trace: each announces its initialisation so the scopes' order can be seen in the log.
namespace game {

namespace detail {
inline void announce(const char* name) {
    engine::log::info(std::string(name) + " initialized");
}
} // namespace detail

} // namespace game
