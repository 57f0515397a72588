#pragma once
// On the ball: each time the ball is enabled it wears the skin in use ("Balls/" + "BallId").

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace store {

class BallSpriteChanger : public engine::Component {
 public:
  /// The ball's picture.
  engine::SpriteRenderer* CurrentSprite = nullptr;

  /// Sets the picture to "Balls/" followed by the preference "BallId" (0 when absent).
  void OnEnable() override;
};

}  // namespace store
