#pragma once
// The ball of the paid dunk scenes (see SlingshotBall). It reports a floor contact to the scene's
// match manager, scores with ScoreManager, and as the score climbs retunes its path length and
// throw strength from the manager's difficulty flags.

#include "games/dunk/SlingshotBall.h"

namespace match {
class DunkMatch;
}

namespace dunk {

class ScoreManager;

class BallController : public SlingshotBall {
 public:
  match::DunkMatch* gameManager = nullptr;
  /// Its ScoreValue drives the score-step tuning.
  ScoreManager* scoreManager = nullptr;
  bool once = false;

  /// Score-step tuning: while the score is exactly 10, 15, 20 or 30 the row's dotsValut, power
  /// and sensitivity are set (base, then the hardsit values when that flag is set, then the
  /// veteran values when that one is); they stay until the next step. Below 10 the scene's
  /// values apply.
  void Retune();

 protected:
  void MarkStarted() override;
  void ReportFloor() override;
  void ScoreGoal() override;
  void AfterAim() override { Retune(); }
};

}  // namespace dunk
