#pragma once

#include "framework/di/lifetime_scope.h"
#include "framework/di/scene_scope.h"

#include <functional>
#include <memory>

namespace game {

struct GameSettings;

// The application scope: the framework, the input event system and the app template, for the whole run.
class GameLifetimeScope : public framework::di::LifetimeScope {
public:
    explicit GameLifetimeScope(std::shared_ptr<GameSettings> settings) : settings_(std::move(settings)) {}

protected:
    void Configure(framework::di::ContainerBuilder& builder) override;

private:
    std::shared_ptr<GameSettings> settings_;
};

// "0.LoadingScene": hands the start-up loading screen to the screen manager.
class LoadingSceneScope : public framework::SceneScope {
public:
    using SceneScope::SceneScope;

protected:
    void Configure(framework::di::ContainerBuilder& builder) override;
};

// "1.MainScene": the game's main services, registered in their order of initialisation.
class MainSceneInstaller : public framework::SceneScope {
public:
    using SceneScope::SceneScope;

protected:
    void Configure(framework::di::ContainerBuilder& builder) override;
};

// "Env": the world's services, under the main scope.
class EnvSceneInstaller : public framework::SceneScope {
public:
    using SceneScope::SceneScope;

protected:
    void Configure(framework::di::ContainerBuilder& builder) override;
};

} // namespace game
