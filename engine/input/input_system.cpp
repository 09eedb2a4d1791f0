/*
 * Stores each write and passes a changed value straight on to the registered assets. A frame's
 * update feeds the sources first and runs the pending initial checks last, so those checks see the
 * values just fed.
 */
#include "engine/input/input_system.h"

#include "engine/core/engine.h"
#include "engine/input/control_path.h"
#include "engine/input/input_action_asset.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(Engine& engine) {
    hook_ = engine.addPhaseHook(FramePhase::Input, [this] { update(); });
    endOfFrameHook_ = engine.addPhaseHook(FramePhase::EndOfFrame, [this] { releaseDeltas(); });
}

// Both callbacks capture this, so they are disconnected before the members go.
InputSystem::~InputSystem() {
    hook_.disconnect();
    endOfFrameHook_.disconnect();
}

InputSystem& InputSystem::of(Engine& engine) {
    return engine.extension<InputSystem>();
}

std::unique_ptr<InputActionAsset> InputSystem::loadActions(std::string_view json) {
    return InputActionAsset::fromJson(json, *this);
}

void InputSystem::write(std::string_view path, float value) {
    write(path, Vector2{value, 0.0f});
}

void InputSystem::write(std::string_view path, Vector2 value) {
    const std::string normalized = normalizeControlPath(path);
    // An unchanged value stops here: writing 1 to a key already at 1 wakes no action.
    if (!controls_.set(normalized, value)) {
        return;
    }
    // A handler may load or drop assets while this runs.
    const auto snapshot = assets_;
    for (InputActionAsset* asset : snapshot) {
        // The pointer is only compared until it is found in the live list, as an earlier handler
        // may have destroyed that asset.
        if (isRegistered(asset)) {
            asset->controlChanged(normalized);
        }
    }
}

Vector2 InputSystem::value(std::string_view path) const {
    return controls_.value(normalizeControlPath(path));
}

Connection InputSystem::addSource(InputSource& source) {
    // The source is captured by reference and must outlive the returned connection.
    return sources_.subscribe([&source](InputSystem& system) { source.feed(system); });
}

void InputSystem::update() {
    ++updates_;
    // Without an engine there is no end-of-frame hook, so last frame's deltas are cleared here,
    // before the sources write new ones.
    if (!endOfFrameHook_.connected()) {
        releaseDeltas();
    }
    sources_.raise(*this);
    const auto snapshot = assets_;
    for (InputActionAsset* asset : snapshot) {
        if (isRegistered(asset)) {
            asset->runPendingInitialChecks();
        }
    }
}

void InputSystem::releaseDeltas() {
    // Going through write lets the actions bound to a delta hear its return to zero.
    for (const std::string& path : controls_.nonZeroDeltas()) {
        write(path, Vector2{0.0f});
    }
}

void InputSystem::registerAsset(InputActionAsset& asset) {
    assets_.push_back(&asset);
}

void InputSystem::unregisterAsset(InputActionAsset& asset) {
    std::erase(assets_, &asset);
}

bool InputSystem::isRegistered(const InputActionAsset* asset) const {
    return std::find(assets_.begin(), assets_.end(), asset) != assets_.end();
}

} // namespace engine
