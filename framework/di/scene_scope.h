#pragma once

#include "framework/di/lifetime_scope.h"

namespace framework {

// The base of every scene's scope; DIExtensions finds the current scene's container through it. The
// application scope is a plain di::LifetimeScope, so it is never taken for a scene's.
class SceneScope : public di::LifetimeScope {
public:
    using di::LifetimeScope::LifetimeScope;

protected:
    void awake() override;
};

} // namespace framework
