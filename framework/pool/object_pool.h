#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

namespace di {
class Scope;
}

// The pool of one template, on its container object "[Pool] " + the template's name. Free copies are inactive
// children of the container, newest last.
class ObjectPool : public engine::Component {
public:
    engine::Weak<engine::GameObject> template_;
    std::vector<engine::Weak<engine::GameObject>> pooledObjects;
    // In spawn order; a list, so a copy leaves it in constant time whatever order copies come back in.
    std::list<engine::Weak<engine::GameObject>> spawnedObjects;
    bool isDestroying = false;

    // Placed at the given world position and rotation, under the parent (the container when none).
    engine::GameObject* Spawn(engine::GameObject* parent, engine::Vector3 position, engine::Quaternion rotation);
    engine::GameObject* SpawnWithAutoInject(engine::GameObject* parent, engine::Vector3 position,
                                            engine::Quaternion rotation, di::Scope* container);
    void Recycle(engine::GameObject& obj);
    void CleanUpPooled();

    // A new free copy, made through the container when one is given.
    engine::GameObject& MakeFreeCopy(di::Scope* container);

protected:
    void onDestroy() override;

private:
    std::unordered_map<const engine::GameObject*, std::list<engine::Weak<engine::GameObject>>::iterator> spawnedIndex;
    engine::GameObject* TakeLiveFreeCopy();
    engine::GameObject& Clone(engine::Vector3 position, engine::Quaternion rotation, engine::GameObject* parent,
                              di::Scope* container);
    engine::GameObject* SpawnFrom(engine::GameObject* parent, engine::Vector3 position, engine::Quaternion rotation,
                                  di::Scope* container);
};

// "Root/Child/Object": the names from the top of the hierarchy down.
std::string ObjectPath(const engine::GameObject& object);

} // namespace framework
