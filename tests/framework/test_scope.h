#pragma once

#include "framework/di/scene_scope.h"

#include <functional>
#include <utility>

namespace framework::testing {

// A scene scope whose registrations the test hands in.
class TestScope : public SceneScope {
public:
    using Installer = std::function<void(di::ContainerBuilder&)>;
    explicit TestScope(Installer install, SceneScope* parent = nullptr)
        : SceneScope(parent), install_(std::move(install)) {}

protected:
    void Configure(di::ContainerBuilder& builder) override { install_(builder); }

private:
    Installer install_;
};

} // namespace framework::testing
