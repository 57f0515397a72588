#pragma once
// A three-dimensional follow camera: turns toward targetPosition + offset by spherical
// interpolation, its offset's z following the latest cube.

#include "engine/Component.h"
#include "engine/Math.h"

namespace tower {

class CameraLerp : public engine::Component {
 public:
  engine::GameObject* targetPosition = nullptr;
  /// The latest cube; none: the camera stays.
  engine::GameObject* targetz = nullptr;
  float zcontroller = 0;
  engine::Vector3 offset;
  float smoothSpeed = 0.125f;

  /// offset.z = zcontroller + the cube's z; moves a share smoothSpeed × deltaTime of the way.
  void LateUpdate() override;
};

}  // namespace tower
