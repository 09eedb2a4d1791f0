#pragma once

#include "engine/log/log.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"

#include <string>

// The world scope's services that other subsystems still bring (mini-games), as
// stand-ins with their lifecycle interfaces (which fix their place in the scopes' order). Each announces its
// initialisation so the order can be seen in the log.
namespace game {

namespace detail {
inline void announce(const char* name) {
    engine::log::info(std::string(name) + " initialized");
}
} // namespace detail

class MiniGameService : public framework::IInitializable, public framework::di::IDisposable {
public:
    void Initialize() override { detail::announce("MiniGameService"); }
    void Dispose() override {}
};

} // namespace game
