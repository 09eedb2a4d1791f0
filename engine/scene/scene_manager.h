#pragma once

#include "engine/events/event.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

// Loads scenes from registered builders, singly or additively, at once or over frames, and keeps the list of
// loaded scenes and the active one. The engine starts with one empty scene, "Untitled". Objects marked
// dontDestroyOnLoad live in a scene of their own that no load unloads.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;

    // Builds the scene now. Single unloads every other loaded scene first. Unknown name: logs an error, nullptr.
    Scene* loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues a load; operations run one after another, one step per frame. Unknown name: logs an error, nullptr.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects now. The last loaded scene cannot be unloaded: logs an error, returns false.
    bool unloadScene(Scene& scene);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene& scene);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view name);

    Scene& activeScene() const { return *active_; }
    // New objects without a parent go to the active scene. False when the scene is not loaded.
    bool setActiveScene(Scene& scene);
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& sceneAt(std::size_t index) const { return *scenes_.at(index); }
    Scene* getSceneByName(std::string_view name) const;

    // Moves the object's root into the kept scene.
    void dontDestroyOnLoad(GameObject& object);
    Scene& keptScene() const { return *kept_; }

    // Components of a type across the loaded scenes and the kept scene, in load order, each tree depth-first.
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const;
    // An active object by name, or by path from a root when the text holds a '/' ("Kitchen/Stove").
    GameObject* findObject(std::string_view nameOrPath) const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    // The scene whose components are being woken and enabled right now (after it was built, before sceneLoaded),
    // or null. Systems made while it enables (on their first use) can still tell it is on its way.
    Scene* enablingScene() const { return enabling_.get(); }

    // One step of the queued operations; the engine calls it at the end of every frame.
    void update();
    // Destroys every object of every scene; the engine calls it when it goes.
    void shutdown();

private:
    static constexpr int kLoadFrames = 2;

    Scene* activate(const std::string& name, LoadSceneMode mode);
    void unloadNow(Scene& scene);
    bool canUnload(const Scene& scene) const;
    std::vector<Scene*> searchOrder() const;
    void finish(AsyncOperation& op);

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    Weak<Scene> enabling_;
};

template <typename T>
std::vector<T*> SceneManager::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* scene : searchOrder()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            scene->root(i).collectInChildren(out, includeInactive);
        }
    }
    return out;
}

template <typename T>
T* SceneManager::findObjectOfType(bool includeInactive) const {
    for (Scene* scene : searchOrder()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (T* found = scene->root(i).getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace engine
