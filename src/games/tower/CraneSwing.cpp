#include "games/tower/CraneSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Time.h"
#include "replay/PlayHold.h"

namespace tower {

namespace {

// The turns come at a quarter and three quarters of the cycle, where the trolley stands still
// for an instant: a new pace there leaves no jerk in its motion.
int Quarter(float phase) {
  return static_cast<int>(std::floor((phase + 0.25f) * 2)) % 2;
}

}  // namespace

void CraneSwing::Start() {
  variation_ = replay::MatchRandom(seed);
  // Half a swing brings the trolley over the centre again: a wait within it shifts every later
  // crossing by any amount a frame count could be off.
  if (randomStart) waitLeft_ = variation_.Range(0.0f, 0.5f);
  if (paceJitter > 0) paceFactor_ = variation_.Range(1 - paceJitter, 1 + paceJitter);
}

void CraneSwing::Update() {
  if (!animator) return;
  if (replay::BusyHoldsPlay()) return;
  float pace = animator->GetFloat(parameter) * animator->speed * paceFactor_;
  float advance = engine::Time::deltaTime() * pace / cycleSeconds;
  const float waited = std::min(waitLeft_, advance);
  waitLeft_ -= waited;
  advance -= waited;
  const int before = Quarter(phase);
  phase = std::fmod(phase + advance, 1.0f);
  if (paceJitter > 0 && Quarter(phase) != before)
    paceFactor_ = variation_.Range(1 - paceJitter, 1 + paceJitter);
  transform().localPosition.x = amplitude * std::sin(phase * 2 * engine::Mathf::PI);
}

}  // namespace tower
