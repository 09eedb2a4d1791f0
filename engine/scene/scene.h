#pragma once

#include "engine/scene/weak.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A named set of root objects. Scenes are made and owned by the SceneManager.
class Scene : public Trackable {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    Engine& engine() const { return *engine_; }

    GameObject& createObject(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    GameObject& root(std::size_t index) const { return *roots_.at(index); }
    // An object by its path of names from a root, "Kitchen/Stove"; inactive ones included.
    GameObject* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class ComponentRunner;
    friend class SceneManager;

    Scene(Engine& engine, std::string name);

    Engine* engine_;
    std::string name_;
    bool loaded_ = false;
    // While the scene's builder runs, callbacks wait until every object of the scene exists.
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
