#pragma once
// Small vector operations of the stack game.

#include "engine/Math.h"
#include "engine/Transform.h"

namespace stack::VectorHelper {

/// Gives `to` the position, rotation and local scale of `from`.
void CopyTransformProperties(engine::Transform& to, const engine::Transform& from);
inline engine::Vector3 GetXVector(engine::Vector3 v) {
  return {v.x, 0, 0};
}
inline engine::Vector3 GetZVector(engine::Vector3 v) {
  return {0, 0, v.z};
}
/// v with coordinate coord (x = 0, y = 1, z = 2) replaced by value; another coord changes nothing.
engine::Vector3 GetVectorWith(int coord, engine::Vector3 v, float value);

}  // namespace stack::VectorHelper
