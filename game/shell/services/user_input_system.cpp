/*
 * Turns the UI system's touch list into the touches that Tick reads, once per frame in the
 * engine's input phase. heldIds_ carries the pointer ids from one feed to the next.
 */
#include "game/shell/services/user_input_system.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace game {

UserInputSystem::UserInputSystem(std::shared_ptr<framework::SignalBus> signalBus,
                                 std::shared_ptr<framework::UIRuntime> runtime)
    : signalBus_(std::move(signalBus)) {
    // Without an engine no hook is added, and touches come only from direct calls of SetTouches.
    if (runtime && runtime->engine) {
        engine::Engine* engine = runtime->engine;
        feed_ = engine->addPhaseHook(engine::FramePhase::Input, [this, engine] { feedFrom(*engine); });
    }
}

void UserInputSystem::feedFrom(engine::Engine& engine) {
    const auto& held = engine.extension<engine::UiSystem>().touches();
    std::vector<Touch> touches;
    std::vector<int> ids;
    touches.reserve(held.size());
    for (const auto& touch : held) {
        const bool began = std::find(heldIds_.begin(), heldIds_.end(), touch.pointerId) == heldIds_.end();
        touches.push_back({began, {touch.position.x, touch.position.y, 0.0f}});
        // An ended touch is still passed on this frame, but its id is dropped: if pointer 1 ends
        // now and is listed again next frame, it counts as begun.
        if (!touch.ended) {
            ids.push_back(touch.pointerId);
        }
    }
    heldIds_ = std::move(ids);
    SetTouches(std::move(touches));
}

} // namespace game
