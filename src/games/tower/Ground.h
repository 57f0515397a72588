#pragma once
// The ground under a tower: a cube ("Cube" or "Dead") touching it loses the match of its
// manager.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace tower {

template <class Manager>
class Ground : public engine::Component {
 public:
  Manager* winmanager = nullptr;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override {
    engine::GameObject* other = collision.gameObject;
    if (winmanager && (other->CompareTag("Cube") || other->CompareTag("Dead")))
      winmanager->GameOver();
  }
};

}  // namespace tower
