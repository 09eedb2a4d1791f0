#pragma once

// Conversions between the engine's glm values and Bullet's. Internal to engine/physics.
#include "engine/physics/physics_types.h"

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

inline btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion toGlm(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(Vector3 position, Quaternion rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

} // namespace engine::bullet
