#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"

#include <string>

namespace sdk {

// A component that makes itself single: Instant() answers the live T, finding one placed in a loaded scene or
// creating it on an object of its own. T names itself with kFullName (namespace-qualified) and kShortName.
// A derived creation step overrides awake() and runs claimSlot() first, stopping when it answers false.
template <typename T>
class Singleton : public engine::Component {
public:
    // The live instance of T, created when there is none. Main thread only.
    static T& Instant() {
        if (T* live = alive()) {
            return *live;
        }
        engine::log::warning(std::string(CONSTANT::Prefix) + "==> Singleton doesnt exist!!! <==");
        engine::Engine& host = KitEnvironment::host();
        if (T* found = host.scenes().findObjectOfType<T>()) {
            slot() = found;
            return *found;
        }
        engine::GameObject& object = host.createObject("Singleton_" + std::string(T::kFullName));
        T& made = object.addComponent<T>();
        slot() = &made;
        engine::log::warning(std::string(CONSTANT::Prefix) + "==> Auto create " + std::string(T::kShortName) +
                             " !!! <==");
        return made;
    }

    // The live instance or nothing; never creates one.
    static T* current() { return alive(); }

protected:
    void awake() override { claimSlot(); }

    // The base creation step: a second T on another object destroys that object and answers false.
    bool claimSlot() {
        T* live = alive();
        if (live != nullptr && &live->gameObject() != &gameObject()) {
            engine().destroy(gameObject());
            return false;
        }
        slot() = gameObject().template getComponent<T>();
        return true;
    }

private:
    static engine::Weak<T>& slot() {
        static engine::Weak<T> instance;
        return instance;
    }
    // A destroyed instance, or one whose object is going, counts as absent.
    static T* alive() {
        T* live = slot().get();
        if (live == nullptr || live->destroyRequested() || live->gameObject().destroyRequested()) {
            return nullptr;
        }
        return live;
    }
};

} // namespace sdk
