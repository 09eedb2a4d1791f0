#include "framework/di/scene_scope.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/di/di_extensions.h"
#include "framework/di/injectable_component.h"

#include <vector>

namespace framework {

void SceneScope::awake() {
    di::LifetimeScope::awake();
    DIExtensions::Track(*this);
    InjectOwnScene();
}

void SceneScope::InjectOwnScene() {
    engine::Scene& scene = gameObject().scene();
    // Weak: an Inject member may create or destroy objects.
    std::vector<engine::Weak<engine::GameObject>> roots;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        roots.emplace_back(scene.root(i));
    }
    for (const auto& root : roots) {
        if (engine::GameObject* object = root.get()) {
            // One object whose dependency is missing must not leave the rest of the scene unwired.
            try {
                di::InjectSceneObject(Container(), *object);
            } catch (...) {
                engine::log::currentException();
            }
        }
    }
}

} // namespace framework
