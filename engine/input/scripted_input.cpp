/*
 * Plays a list of steps into the input system, one frame for each feed call. steps_ stays sorted
 * by frame, next_ marks the first step not yet run and frame_ the frame the next feed plays, so
 * steps can still be added for that frame or later.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

ScriptedInput& ScriptedInput::set(std::int64_t frame, std::string path, Vector2 value) {
    return add({frame, std::move(path), value, {}});
}

ScriptedInput& ScriptedInput::set(std::int64_t frame, std::string path, float value) {
    return set(frame, std::move(path), Vector2{value, 0.0f});
}

ScriptedInput& ScriptedInput::tap(std::int64_t frame, const std::string& path) {
    press(frame, path);
    return release(frame + 1, path);
}

ScriptedInput& ScriptedInput::call(std::int64_t frame, std::function<void()> action) {
    return add({frame, {}, Vector2{0.0f}, std::move(action)});
}

ScriptedInput& ScriptedInput::add(Step step) {
    if (step.frame < frame_) {
        throw std::invalid_argument("ScriptedInput: frame " + std::to_string(step.frame) + " has already been fed");
    }
    // Keep the steps ordered by frame, and in writing order within a frame.
    const auto at = std::upper_bound(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(), step.frame,
                                     [](std::int64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, std::move(step));
    return *this;
}

void ScriptedInput::feed(InputSystem& system) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
        // A copy, with next_ already advanced: an action may add steps to this script, which can
        // reallocate steps_.
        const Step step = steps_[next_++];
        if (step.action) {
            step.action();
        } else {
            system.write(step.path, step.value);
        }
    }
    // Raised last, so a step that an action adds for the current frame still runs in this feed.
    ++frame_;
}

} // namespace engine
