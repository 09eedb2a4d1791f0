#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips everything under its object to its own box: what lies outside is neither drawn nor hit. A turned box clips
// to its bounds on screen. Masks inside masks clip to the overlap.
class RectMask2D : public CloneableComponent<RectMask2D> {};

} // namespace engine
