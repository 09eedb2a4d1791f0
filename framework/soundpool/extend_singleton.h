/*
 * Gives a component type a shared instance through a static weak handle. Instant returns the
 * cached object, else searches the scenes, else creates one; awake registers an instance or
 * removes a competing one.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/type_id.h"
#include "framework/soundpool/extend_behaviour.h"

#include <string>

namespace framework {

// A component with one live instance per engine: found in the loaded scenes, or made on first use.
template <typename T>
class ExtendSingleton : public ExtendBehaviour {
public:
    static T& Instant(engine::Engine& engine) {
        // An instance already marked for destruction is treated as a cache miss.
        if (T* cached = _instant.get(); cached && !cached->destroyRequested()) {
            return *cached;
        }
        engine::log::warning("==> Singleton doesnt exist!!! <==");
        if (T* found = engine.scenes().template findObjectOfType<T>()) {
            _instant = engine::Weak<T>(found);
            return *found;
        }
        engine::GameObject& object = engine.createObject("Singleton_" + std::string(di::fullTypeName<T>()));
        T& made = object.addComponent<T>();
        _instant = engine::Weak<T>(made);
        engine::log::warning("==> Auto create " + std::string(di::shortTypeName<T>()) + " !!! <==");
        return made;
    }

protected:
    void awake() override {
        ExtendBehaviour::awake();
        T* cached = _instant.get();
        // The first holder wins: a second component on a different object destroys its own whole
        // object and leaves the cache alone. One on the same object passes this test and takes
        // over the cache.
        if (cached && cached != this && &cached->gameObject() != &gameObject()) {
            engine().destroy(gameObject());
            return;
        }
        _instant = engine::Weak<T>(static_cast<T*>(this));
    }

    static inline engine::Weak<T> _instant;
};

} // namespace framework
