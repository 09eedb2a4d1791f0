/*
 * Declares an empty, default-constructible class with no state or behaviour.
 */
#pragma once

namespace framework {

class CommonMethod {
public:
    CommonMethod() = default;
};

} // namespace framework
