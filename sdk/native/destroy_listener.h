#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace sdk {

// Hides a native unit when the holder it was shown in goes away.
class DestroyListener : public engine::Component {
public:
    void Init(std::int32_t ID) { _ID = ID; }
    std::int32_t id() const { return _ID; }

protected:
    void onDestroy() override;

private:
    std::int32_t _ID = -1;
};

} // namespace sdk
