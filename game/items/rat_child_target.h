#pragma once

#include <cstdint>

namespace game {

// What the rat's scanner needs of a rat child it comes near: which child it is and its level. The rat child's
// component implements it beside its unit (of type RatChild).
class IRatChildTarget {
public:
    virtual ~IRatChildTarget() = default;
    virtual std::int32_t RatId() const = 0;
    virtual std::int32_t CurrentLevel() const = 0;
};

} // namespace game
