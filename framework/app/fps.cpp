#include "framework/app/fps.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace framework {

std::string Fps::Text() const {
    return fmt::format("{0:.1f} ms ({1:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void Fps::start() {
    gameObject().setActive(false);
}

void Fps::update() {
    deltaTime += (static_cast<float>(engine().time().deltaTime) - deltaTime) * 0.1f;
}

} // namespace framework
