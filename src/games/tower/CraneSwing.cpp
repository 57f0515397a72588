#include "games/tower/CraneSwing.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Time.h"
#include "net/PlayGate.h"

namespace tower {

void CraneSwing::Update() {
  if (!animator) return;
  if (net::BusyHoldsPlay()) return;
  float pace = animator->GetFloat(parameter) * animator->speed;
  phase = std::fmod(phase + engine::Time::deltaTime() * pace / cycleSeconds, 1.0f);
  transform().localPosition.x = amplitude * std::sin(phase * 2 * engine::Mathf::PI);
}

}  // namespace tower
