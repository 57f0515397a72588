/*
 * Follows in LateUpdate, after the frame's updates have moved the targets.
 */
#include "games/tower/CameraLerp.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tower {

void CameraLerp::LateUpdate() {
  if (!targetz || !targetPosition) return;
  // Only z is overwritten; the offset's x and y keep their set values.
  offset.z = zcontroller + targetz->transform().position().z;
  engine::Vector3 desired = targetPosition->transform().position() + offset;
  // Slerp treats both positions as vectors from the origin, so the path can curve.
  transform().SetPosition(engine::Vector3::Slerp(transform().position(), desired,
                                                 smoothSpeed * engine::Time::deltaTime()));
}

}  // namespace tower
