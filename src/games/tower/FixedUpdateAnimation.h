#pragma once
// The crane's animation speed: every physics step it writes fixedAnimationSpeed into the
// animator's float parameter named by animationParameter, which the crane's swing plays at.

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace tower {

class FixedUpdateAnimation : public engine::Component {
 public:
  /// What one Speedup adds (tuned by the manager at start).
  float speedupamount = 0.3f;
  /// The crane's animator; its own when not set before the component starts.
  engine::Animator* animator = nullptr;
  std::string animationParameter = "Speed";
  float fixedAnimationSpeed = 1.8f;
  /// Grows by the fixed step; nothing reads it.
  float accumulatedTime = 0;

  void Start() override;
  void FixedUpdate() override;
  /// fixedAnimationSpeed = newSpeed.
  void SetAnimationSpeed(float newSpeed);
  /// fixedAnimationSpeed += speedupamount.
  void Speedup();
};

}  // namespace tower
