#pragma once
// The crane's swing: its trolley runs left and right about the crane's centre, as fast as the
// animator's "Speed" parameter says. It holds still while the busy message shows outside a
// ticketed match (replay/PlayHold.h), since no cube can be dropped then, and goes on from where it
// stopped.
//
// A staked match varies the swing from its seed: how long the trolley waits over the centre
// before it sets off (the first cube drops from there), and a small change of pace at every
// turn, so that taps counted in frames from the start do not land where they did in another
// match, while a player who watches the trolley meets the same game.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "replay/MatchSetup.h"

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
  /// Seed of the match's variation.
  std::uint64_t seed = 0;
  /// Before setting off the trolley waits for a share of half a swing drawn from the seed
  /// (otherwise it sets off at once).
  bool randomStart = false;
  /// At each turn the pace is scaled by a factor drawn within 1 ± paceJitter; 0 keeps it even.
  float paceJitter = 0;

  /// Draws the wait before setting off and the first pace factor from the seed.
  void Start() override;
  void Update() override;

 private:
  replay::MatchRandom variation_;
  float paceFactor_ = 1;
  float waitLeft_ = 0;  // share of a cycle still to wait before moving
};

}  // namespace tower
