#pragma once

#include "engine/core/math.h"

#include <vector>

namespace engine {

enum class PointerAction { Down, Move, Up };

struct PointerSample {
    int pointerId = 0;
    Vector2 position{0.0f};
    PointerAction action = PointerAction::Move;
};

// Pointer samples waiting for the next Input phase: tests and the desktop backend push, the UI system drains.
class PointerInput {
public:
    void down(int pointerId, Vector2 position) { samples_.push_back({pointerId, position, PointerAction::Down}); }
    void move(int pointerId, Vector2 position) { samples_.push_back({pointerId, position, PointerAction::Move}); }
    void up(int pointerId, Vector2 position) { samples_.push_back({pointerId, position, PointerAction::Up}); }
    void push(const PointerSample& sample) { samples_.push_back(sample); }

    std::vector<PointerSample> take() {
        std::vector<PointerSample> out;
        out.swap(samples_);
        return out;
    }
    bool empty() const { return samples_.empty(); }

private:
    std::vector<PointerSample> samples_;
};

} // namespace engine
