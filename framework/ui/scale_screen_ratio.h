#pragma once

#include "engine/device/device.h"
#include "engine/scene/component.h"

namespace framework {

// Makes the canvas scaler follow the height on screens at least as elongated as the standard ratio for their
// orientation, and the width on narrower ones, so tall phones do not crop the sides.
class ScaleScreenRatio : public engine::Component {
public:
    static constexpr float LandscapeStandardScreenRatio = 1.8f;
    static constexpr float PortraitStandardScreenRatio = 0.56f;

    explicit ScaleScreenRatio(const engine::Device& device) : device_(device) {}

protected:
    void awake() override;

private:
    const engine::Device& device_;
};

} // namespace framework
