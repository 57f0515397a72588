#pragma once
// A three-dimensional block that touches another "Block" stops, kinematic, where it is. The
// engine's 3D bodies do not touch each other, so whatever reports a 3D contact calls the
// handler.

#include "engine/Component.h"

namespace tower {

class BBlockScript : public engine::Component {
 public:
  void OnCollisionEnter(engine::GameObject* other);
};

}  // namespace tower
