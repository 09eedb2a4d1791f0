#pragma once

#include "framework/di/lifetime_scope.h"

namespace framework {

// The base of every scene's scope; DIExtensions finds the current scene's container through it. The
// application scope is a plain di::LifetimeScope, so it is never taken for a scene's.
//
// Once built, the scope injects every injectable component of its own scene (inactive ones included), so the
// world scene's objects hear the world's bus and see its services. That happens when the scope wakes: objects
// placed before the scope in the scene have had their awake and onEnable already, but no object of the scene
// has started yet, so components that use their dependencies from start on (as ours do) always have them.
class SceneScope : public di::LifetimeScope {
public:
    using di::LifetimeScope::LifetimeScope;

protected:
    void awake() override;

private:
    void InjectOwnScene();
};

} // namespace framework
