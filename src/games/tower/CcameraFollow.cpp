#include "games/tower/CcameraFollow.h"

#include <cmath>

#include "engine/GameObject.h"

namespace tower {

void CcameraFollow::LateUpdate() {
  if (!target) return;
  engine::Vector3 goal = target->transform().position();
  transform().SetPosition(
      engine::Vector3::Lerp(transform().position(), goal + offset, smoothSpeed));
  engine::Vector3 look = goal - transform().position();
  float length = look.magnitude();
  if (length < 1e-6f) return;
  look = look / length;
  // Yaw about y, then pitch about x, so the camera's forward axis points along look.
  float yaw = std::atan2(look.x, look.z) * engine::Mathf::Rad2Deg;
  float pitch = -std::asin(engine::Mathf::Clamp(look.y, -1, 1)) * engine::Mathf::Rad2Deg;
  transform().SetRotation(engine::Quaternion::Euler(pitch, yaw, 0));
}

}  // namespace tower
