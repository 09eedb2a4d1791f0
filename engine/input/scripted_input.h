#pragma once

#include "engine/core/math.h"
#include "engine/input/input_system.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A written-down run of input for tests and headless runs. Frames count the input updates after the source was
// added to the system, from 0; steps of one frame run in the order they were written.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& set(std::int64_t frame, std::string path, Vector2 value);
    ScriptedInput& set(std::int64_t frame, std::string path, float value);
    ScriptedInput& press(std::int64_t frame, std::string path) { return set(frame, std::move(path), 1.0f); }
    ScriptedInput& release(std::int64_t frame, std::string path) { return set(frame, std::move(path), 0.0f); }
    // Pressed at the frame, released at the next.
    ScriptedInput& tap(std::int64_t frame, const std::string& path);
    // Anything else a run needs at that frame, for example pointer events for an on-screen stick.
    ScriptedInput& call(std::int64_t frame, std::function<void()> action);

    bool finished() const { return next_ >= steps_.size(); }
    std::int64_t framesFed() const { return frame_; }

    void feed(InputSystem& system) override;

private:
    struct Step {
        std::int64_t frame;
        std::string path;
        Vector2 value{0.0f};
        std::function<void()> action;
    };
    ScriptedInput& add(Step step);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
};

} // namespace engine
