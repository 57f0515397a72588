#pragma once
// The crane's swing: its trolley runs left and right about the crane's centre, as fast as the
// animator's "Speed" parameter says. It holds still while the busy message shows outside a
// ticketed match (net/PlayGate.h), since no cube can be dropped then, and goes on from where it
// stopped.

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace tower {

class CraneSwing : public engine::Component {
 public:
  /// The animator whose parameter sets the pace.
  engine::Animator* animator = nullptr;
  std::string parameter = "Speed";
  /// Farthest the trolley goes from the centre, in world units.
  float amplitude = 2.5f;
  /// Seconds of one full swing (left, right and back) at pace 1.
  float cycleSeconds = 4;
  /// Share of the cycle played so far, 0 at the centre moving right.
  float phase = 0;

  void Update() override;
};

}  // namespace tower
