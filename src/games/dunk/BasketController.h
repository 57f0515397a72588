#pragma once
// On every basket: brings a recycled basket back fresh (its star shown again) and returns the
// basket to the pool when the clearing zone reaches it.

#include "engine/Component.h"

namespace engine {
class Collider2D;
}

namespace dunk {

class BasketController : public engine::Component {
 public:
  /// The net's trigger, which a goal disables so that the net scores once.
  engine::Collider2D* coll = nullptr;
  /// The basket's star, or null.
  engine::GameObject* Star = nullptr;

  /// Shows the star again, so a basket shown again from the pool offers a fresh one.
  void OnEnable() override;
  /// On the clearing zone ("DestroyPool"): re-enables the net and hides the basket.
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace dunk
