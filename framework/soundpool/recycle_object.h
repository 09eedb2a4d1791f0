/*
 * Declares the life cycle of a pooled object: OnSpawn marks it available and may start a timer,
 * and Recycle clears the mark and hands it to AudioPool.
 */
#pragma once

#include "engine/tasks/task.h"
#include "framework/soundpool/extend_behaviour.h"

#include <functional>
#include <string>

namespace framework {

// The base of everything the shared pool recycles.
class RecycleObject : public engine::CloneableComponent<RecycleObject, ExtendBehaviour> {
public:
    // When true, Recycle deactivates the object instead of giving it to the pool.
    bool IsNotSpawnObj = false;
    bool isAutoRecycle = false;
    float timeAutoRecycle = 0.0f;
    std::function<void()> OnRecycle;

    virtual void OnSpawn();
    virtual void Recycle();
    bool IsAvailable() const { return isAvailabe; }
    void SetAvailable(bool available) { isAvailabe = available; }
    const std::string& OriginalName() const { return originalName; }
    void SetOriginalName(std::string name) { originalName = std::move(name); }

protected:
    void start() override { isAvailabe = true; }

private:
    engine::Task<void> AutoRecycle();

    std::string originalName;
    // Guards against double recycling: once this is false, Recycle does not reach the pool.
    bool isAvailabe = false;
};

} // namespace framework
