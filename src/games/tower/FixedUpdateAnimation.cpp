/*
 * Holds the speed and rewrites it to the animator each physics step, so a change takes effect at
 * the next step.
 */
#include "games/tower/FixedUpdateAnimation.h"

#include "engine/Animator.h"
#include "engine/Time.h"

namespace tower {

void FixedUpdateAnimation::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void FixedUpdateAnimation::FixedUpdate() {
  accumulatedTime += engine::Time::fixedDeltaTime();
  if (animator) animator->SetFloat(animationParameter, fixedAnimationSpeed);
}

void FixedUpdateAnimation::SetAnimationSpeed(float newSpeed) {
  fixedAnimationSpeed = newSpeed;
}

void FixedUpdateAnimation::Speedup() {
  // Increases add up: with the defaults, 1.8 becomes 2.1, then 2.4.
  fixedAnimationSpeed += speedupamount;
}

}  // namespace tower
