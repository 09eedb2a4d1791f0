/*
 * Makes a scene's root objects and looks objects up by path, matching the first name here and
 * leaving the rest to GameObject::findChild.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*engine_, std::move(name)));
    return GameObject::attach(std::move(object), nullptr, *this);
}

GameObject* Scene::find(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() == first) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            // Roots may share a name, so a failed search below one goes on to the next match.
            if (GameObject* found = root->findChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace engine
