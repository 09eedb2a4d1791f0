#pragma once

#include "engine/events/event.h"
#include "engine/scene/scene.h"
#include "engine/scene/weak.h"

#include <string>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load or unload that runs over frames. A load's progress climbs to 0.9 and stays there until
// allowSceneActivation is set (it is set by default); activation then builds the scene and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // The scene this operation loaded, once done (empty for unloads and after that scene is gone).
    Scene* scene() const { return scene_.get(); }

    // Raised once, when the operation is done.
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };

    Kind kind_ = Kind::Load;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int framesLeft_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    Weak<Scene> scene_;
};

} // namespace engine
