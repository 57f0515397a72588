#pragma once
// The ball of the free dunk scene (see SlingshotBall): it reports a floor contact to FreeDunk,
// scores with Dunkscore and has no score-step tuning, so the scene's values hold all match.

#include <cstdint>

#include "games/dunk/SlingshotBall.h"

namespace dunk {

class FreeDunk;

class Ballfree : public SlingshotBall {
 public:
  FreeDunk* gameManager = nullptr;
  int32_t basketCounter = 0;

 protected:
  void MarkStarted() override;
  void ReportFloor() override;
  void ScoreGoal() override;
};

}  // namespace dunk
