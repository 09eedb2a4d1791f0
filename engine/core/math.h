#pragma once

// The engine's vector and rotation types. Positions and directions are glm::vec3 (metres, y up),
// rotations glm::quat, UI coordinates glm::vec2.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

inline Quaternion identityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

} // namespace engine
