/*
 * Binds template assets to the object tree they own and scene assets to the load that builds them.
 */
#include "engine/assets/asset.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string key, GameObject& root) : Asset(std::move(key)), root_(root) {}

ObjectTemplate::~ObjectTemplate() {
    if (GameObject* root = root_.get()) {
        root->engine().destroy(*root);
    }
}

SceneInstance::SceneInstance(std::string sceneName, std::shared_ptr<AsyncOperation> load)
    : Asset(std::move(sceneName)), load_(std::move(load)) {}

std::shared_ptr<AsyncOperation> SceneInstance::activate() {
    // Callers get the original load operation back, not a new one.
    load_->setAllowSceneActivation(true);
    return load_;
}

} // namespace engine
