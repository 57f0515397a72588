/*
 * Copies placement between transforms and replaces one coordinate of a vector.
 */
#include "games/stack/kit/VectorHelper.h"

namespace stack::VectorHelper {

void CopyTransformProperties(engine::Transform& to, const engine::Transform& from) {
  to.SetPosition(from.position());
  to.SetRotation(from.rotation());
  to.localScale = from.localScale;
}

// Works on its own copy of v: (1, 2, 3) with coord 1 and value 9 gives (1, 9, 3).
engine::Vector3 GetVectorWith(int coord, engine::Vector3 v, float value) {
  if (coord == 0) v.x = value;
  if (coord == 1) v.y = value;
  if (coord == 2) v.z = value;
  return v;
}

}  // namespace stack::VectorHelper
