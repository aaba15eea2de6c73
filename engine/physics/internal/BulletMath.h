#pragma once
// Conversions between the engine's glm types and Bullet's (both single
// precision). Only for the physics sources; never included by a public header.

#include "engine/Math.h"

#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBullet(Vec3 position, Quat rotation) { return btTransform(toBullet(rotation), toBullet(position)); }

}  // namespace engine::physics_detail
