#pragma once

#include "framework/di/scene_scope.h"

#include <functional>
#include <utility>

namespace framework::testing {

// A scope whose registrations the test hands in: a scene's, or (over di::LifetimeScope) the application's.
template <typename Base>
class TestScopeOf : public Base {
public:
    using Installer = std::function<void(di::ContainerBuilder&)>;
    explicit TestScopeOf(Installer install, di::LifetimeScope* parent = nullptr)
        : Base(parent), install_(std::move(install)) {}

protected:
    void Configure(di::ContainerBuilder& builder) override { install_(builder); }

private:
    Installer install_;
};

using TestScope = TestScopeOf<SceneScope>;
using TestAppScope = TestScopeOf<di::LifetimeScope>;

} // namespace framework::testing
