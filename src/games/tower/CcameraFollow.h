#pragma once
// Moves a share smoothSpeed of the way to target + offset every frame after all updates, then
// looks at target with the world's up kept up.

#include "engine/Component.h"
#include "engine/Math.h"

namespace tower {

class CcameraFollow : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  engine::Vector3 offset;
  float smoothSpeed = 0.125f;

  void LateUpdate() override;
};

}  // namespace tower
