#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

// Lookups of components by type (GameObject::getComponent and friends) ask, for each component, whether its class
// is a T. Every concrete component class gets a small number when its first component is attached, and each T
// remembers the answer per number: one dynamic_cast per pair of classes for the whole run, where there was one
// per component per lookup. Classes past the remembered count are asked each time. For an interface (a cross-cast
// from Component) the answer also keeps where the interface sits in the object: the layout of a concrete class is
// the same in each of its objects, so one offset serves them all and no later lookup needs a dynamic_cast.
inline constexpr std::uint32_t kRememberedComponentTypes = 1024;

// The number of a concrete component class; the same for every call with the same class. Thread-safe.
std::uint32_t componentTypeIndex(const std::type_info& type);

template <typename T>
struct ComponentTypeAnswers {
    enum : std::uint8_t { Unknown = 0, Yes = 1, No = 2 };
    static inline std::atomic<std::uint8_t> answers[kRememberedComponentTypes]{};
    // Bytes from the Component part of the object to its T part; written before its answer says Yes.
    static inline std::atomic<std::ptrdiff_t> offsets[kRememberedComponentTypes]{};
};

} // namespace engine::detail
