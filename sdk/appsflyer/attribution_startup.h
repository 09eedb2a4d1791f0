#pragma once

#include "engine/scene/component.h"

#include <string>

namespace sdk {

// The attribution client's own start-up component: once on a scene object, it starts attribution with the
// developer key it was given. The key is a secret and is never logged.
class AttributionStartup : public engine::Component {
public:
    explicit AttributionStartup(std::string devKey = {}) : devKey_(std::move(devKey)) {}

protected:
    void awake() override;

private:
    std::string devKey_;
};

} // namespace sdk
