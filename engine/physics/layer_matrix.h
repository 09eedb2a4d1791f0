#pragma once

#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_types.h"

#include <array>

namespace engine {

// Which layers collide with which: symmetric, all pairs on by default. Queries use layer masks instead.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(kAllLayers); }

    void set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) {
            return;
        }
        setBit(a, b, collide);
        setBit(b, a, collide);
    }
    bool collide(int a, int b) const { return valid(a) && valid(b) && (rows_[a] & (1u << b)) != 0; }
    // By layer name (physics_layers.h); an unknown name throws std::invalid_argument.
    void set(std::string_view a, std::string_view b, bool collide) { set(requireLayer(a), requireLayer(b), collide); }
    bool collide(std::string_view a, std::string_view b) const { return collide(requireLayer(a), requireLayer(b)); }
    // The layers that collide with this one.
    LayerMask maskFor(int layer) const { return valid(layer) ? rows_[layer] : 0u; }

    static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    void setBit(int row, int bit, bool on) {
        if (on) {
            rows_[row] |= 1u << bit;
        } else {
            rows_[row] &= ~(1u << bit);
        }
    }
    std::array<LayerMask, kLayerCount> rows_{};
};

} // namespace engine
