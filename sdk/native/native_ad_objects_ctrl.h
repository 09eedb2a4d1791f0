#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace sdk {

// Shows a native unit under its own object as soon as the unit is loaded, again each time it is enabled.
class NativeAdObjectsCtrl : public engine::Component {
public:
    std::int32_t ID = -1;
    std::int32_t idTemplate = -1;

protected:
    void onEnable() override { waiting_ = ID >= 0; }
    void onDisable() override { waiting_ = false; }
    void update() override;

private:
    bool waiting_ = false;
};

// Would show native ads the player cannot see; its routine is deliberately not built and nothing starts it.
class ControlNativeTrick : public engine::Component {};

} // namespace sdk
