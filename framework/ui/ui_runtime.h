#pragma once

#include "framework/di/dependency_container.h"

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace framework {

// What the screen flow needs from outside the container: the engine (time scale, scenes, quit) and, where
// presenters are created, the container of the current scene scope (DIExtensions.GetCurrentContainer when unset).
struct UIRuntime {
    engine::Engine* engine = nullptr;
    std::function<std::shared_ptr<IDependencyContainer>()> currentContainer;
    // Whether the back (Escape) key is held now; unset, the key is never down. See EscapeKeyFrom.
    std::function<bool()> backKeyHeld;
};

} // namespace framework
