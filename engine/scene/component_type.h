#pragma once

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

// Lookups of components by type (GameObject::getComponent and friends) ask, for each component, whether its class
// is a T. Every concrete component class gets a small number when its first component is attached, and each T
// remembers the answer per number: one dynamic_cast per pair of classes for the whole run, where there was one
// per component per lookup. Classes past the remembered count are asked each time.
inline constexpr std::uint32_t kRememberedComponentTypes = 1024;

// The number of a concrete component class; the same for every call with the same class. Thread-safe.
std::uint32_t componentTypeIndex(const std::type_info& type);

template <typename T>
struct ComponentTypeAnswers {
    enum : std::uint8_t { Unknown = 0, Yes = 1, No = 2 };
    static inline std::atomic<std::uint8_t> answers[kRememberedComponentTypes]{};
};

} // namespace engine::detail
