#pragma once
// The three-dimensional tower's trigger: a "Cube" entering it stops, kinematic. The engine's 3D
// bodies have no triggers, so whatever reports an overlap calls the handler.

#include "engine/Component.h"

namespace tower {

class Tower : public engine::Component {
 public:
  void OnTriggerEnter(engine::GameObject* other);
};

}  // namespace tower
