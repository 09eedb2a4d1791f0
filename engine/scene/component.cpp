/*
 * Holds the component side of the lifecycle: the state changes a component can ask for and the
 * tests that decide whether it takes part in a frame. The callbacks themselves are delivered by
 * the ComponentRunner it is registered with.
 */
#include "engine/scene/component.h"

#include "engine/scene/component_runner.h"
#include "engine/scene/game_object.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

Component::~Component() {
    if (runner_) {
        runner_->unregister(*this);
    }
}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

// The resulting callbacks run inside this call, through refresh.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (runner_) {
        runner_->refresh(*this);
    }
}

void Component::stopRoutines() {
    lifetime_.cancel();
    // While not live the token stays cancelled; refresh renews it at the next enabling.
    if (live_) {
        lifetime_.reset();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_ && owner_->activeInHierarchy() && !owner_->destroyRequested();
}

bool Component::receivesFrameCallbacks() const {
    // owner_ needs no null test here: live_ is set only after refresh has found an owner.
    return live_ && started_ && !destroyRequested_ && !owner_->destroyRequested();
}

std::unique_ptr<Component> Component::clone() const {
    throw std::logic_error(std::string("component cannot be copied: ") + typeid(*this).name());
}

} // namespace engine

namespace engine::detail {

std::uint32_t componentTypeIndex(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard lock(mutex);
    // size() is read before the insertion, so classes get 0, 1, 2 and so on; a known class keeps
    // its number.
    return numbers.try_emplace(type, static_cast<std::uint32_t>(numbers.size())).first->second;
}

} // namespace engine::detail
