/*
 * Moves the camera a small share of the way each frame, in LateUpdate, so that cubes moved in
 * Update are already in place. With smoothSpeed 0.125 and a 0.02 s frame the share is 0.0025.
 */
#include "games/tower/Towercamera.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tower {

void Towercamera::LateUpdate() {
  if (!targetz || !target) return;
  offset.x = zcontroller + targetz->transform().position().x;
  desiredPosition = target->transform().position() + offset;
  transform().SetPosition(engine::Vector3::Slerp(transform().position(), desiredPosition,
                                                 smoothSpeed * engine::Time::deltaTime()));
}

}  // namespace tower
