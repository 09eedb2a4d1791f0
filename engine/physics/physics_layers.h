#pragma once

// The names of the physics layers, in one place: add a layer here and nowhere else. Objects carry the number
// (GameObject::setLayer); code that means a layer names it ("Player") and turns the name into its number or mask.
// Numbers 0 to 7 follow the usual engine set-up; the game's own layers start at 8.
#include "engine/physics/physics_types.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace engine {

struct NamedLayer {
    int number;
    std::string_view name;
};

inline constexpr std::array<NamedLayer, 10> kPhysicsLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Player"},  // the rat
    {9, "NPC"},     // the chef, the customers and the dog; items alert what they find on it
    {10, "Ground"}, // floors and furniture the rat stands on
    {11, "Item"},   // things the rat can grab, throw or eat
    {12, "Trigger"} // trigger volumes (reward spots, doors, zones), kept apart from solid layers
}};

// The layer's number; -1 for a name that is no layer.
int layerFromName(std::string_view name);
// The layer's number; an unknown name throws std::invalid_argument.
int requireLayer(std::string_view name);
// The layer's name; empty for a number that has none.
std::string_view layerName(int layer);
// The mask of the named layers; an unknown name throws std::invalid_argument, so a typo fails where it is made.
LayerMask layerMask(std::initializer_list<std::string_view> names);

} // namespace engine
