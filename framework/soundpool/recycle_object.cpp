#include "framework/soundpool/recycle_object.h"

#include "engine/tasks/awaitables.h"
#include "framework/soundpool/audio_pool.h"

namespace framework {

void RecycleObject::OnSpawn() {
    isAvailabe = true;
    if (isAutoRecycle) {
        AutoRecycle().forget();
    }
}

// Ends with the object's activity: a copy parked meanwhile is not recycled again by an old timer.
engine::Task<void> RecycleObject::AutoRecycle() {
    co_await engine::delay(timeAutoRecycle, engine::TimeKind::Scaled, lifetimeToken());
    Recycle();
}

void RecycleObject::Recycle() {
    if (OnRecycle) {
        OnRecycle();
    }
    if (IsNotSpawnObj) {
        gameObject().setActive(false);
        return;
    }
    if (!isAvailabe) {
        return;
    }
    isAvailabe = false;
    AudioPool::Instant(engine()).DestroyObject(*this);
}

} // namespace framework
