#pragma once
// The ball of the paid dunk scenes (see SlingshotBall). It reports a floor contact to the scene's
// match manager, scores with ScoreManager, and as the score climbs retunes its path length and
// throw strength from the manager's difficulty flags.

#include <optional>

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

  /// The values one score step sets.
  struct Tuning {
    int32_t dots;
    float power;
    float sensitivity;
  };
  /// What the score-step tuning sets at this score for these flags, or nothing when the score
  /// is not one of its steps.
  static std::optional<Tuning> StepAt(int32_t score, bool hardsit, bool veteran);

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
