#pragma once
// The tower's camera: follows target at offset, its x following the latest cube.

#include "engine/Component.h"
#include "engine/Math.h"

namespace tower {

class Towercamera : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  /// The latest cube (set by the manager); none: the camera stays.
  engine::GameObject* targetz = nullptr;
  /// Added to the latest cube's x to give offset.x.
  float zcontroller = 0;
  engine::Vector3 offset;
  float smoothSpeed = 0.125f;
  engine::Vector3 desiredPosition;

  /// desiredPosition = target + offset (offset.x = zcontroller + the cube's x); the camera's
  /// position turns toward it by spherical interpolation, share smoothSpeed × deltaTime.
  void LateUpdate() override;
  /// Does nothing; kept for the scene's bindings.
  void DisableDestroyCollider() {}
};

}  // namespace tower
