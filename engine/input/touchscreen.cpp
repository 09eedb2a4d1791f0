/*
 * Reaches the engine's Touchscreen through its extension lookup by type.
 */
#include "engine/input/touchscreen.h"

#include "engine/core/engine.h"

namespace engine {

Touchscreen& Touchscreen::of(Engine& engine) {
    return engine.extension<Touchscreen>();
}

} // namespace engine
