/*
 * Translates between layer names and numbers by scanning the one table, and builds masks from
 * names; the throwing lookup is the scan with its -1 turned into an exception.
 */
#include "engine/physics/physics_layers.h"

#include <stdexcept>
#include <string>

namespace engine {

int layerFromName(std::string_view name) {
    for (const NamedLayer& layer : kPhysicsLayers) {
        if (layer.name == name) {
            return layer.number;
        }
    }
    return -1;
}

std::string_view layerName(int number) {
    for (const NamedLayer& layer : kPhysicsLayers) {
        if (layer.number == number) {
            return layer.name;
        }
    }
    return {};
}

int requireLayer(std::string_view name) {
    const int layer = layerFromName(name);
    if (layer < 0) {
        throw std::invalid_argument("no physics layer named \"" + std::string(name) + "\"");
    }
    return layer;
}

LayerMask layerMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // "Player" (8) and "Ground" (10) give 0x100 | 0x400 = 0x500; an empty list leaves 0.
        mask |= 1u << requireLayer(name);
    }
    return mask;
}

} // namespace engine
