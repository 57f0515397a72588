#pragma once
// What the swinging baskets of the paid and the free scenes share: each physics step the
// basket's x follows a sine of the game time about startPosition; y and z stay. A basket with a
// kinematic body is moved through the step at the swing's speed, ending it at that x.

#include "engine/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace dunk {

class SwingingBasket : public engine::Component {
 public:
  /// Angular speed of the swing, radians per second of game time.
  float speed;
  /// Half the width of the swing, world units.
  float range;
  /// The basket swings only while this is set; otherwise it stays where it is.
  bool Xdirection = true;
  /// Centre of the swing (world x).
  float startPosition = 0;

  /// x = startPosition + range × sin(t × speed) at the end of the step, t the game time
  /// (replay::Time::time: in a match its own clock, which its seed starts).
  void FixedUpdate() override;

 protected:
  SwingingBasket(float speed_, float range_) : speed(speed_), range(range_) {}

 private:
  engine::Ref<engine::Rigidbody2D> body_;  // the object's body, once found, while it lives
};

}  // namespace dunk
