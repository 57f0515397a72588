#pragma once
// What the score keepers of the paid and the free dunk scenes share: the count of nets scored
// in this match, its label, and the target whose goal ends the match as a win.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace dunk {

class GoalCounter : public engine::Component {
 public:
  engine::Text* ScoreText = nullptr;
  /// Nets scored in this match.
  int32_t ScoreValue = 0;
  /// The target: the goal that makes ScoreValue equal to it wins the match.
  int32_t _bestScore = 0;

  /// Starts the match at 0 and shows it.
  void Start() override;
  /// Adds to the score and shows it; the goal that makes it equal to the target reports the
  /// win. The test is for equality, so the win is reported once, however many nets follow.
  void AddScore(int32_t value);
  /// Shows ScoreValue.
  void UpdateScoreUI();
  /// Shows the target where the keeper has a label for it.
  virtual void UpdateBestScoreUI() {}

 protected:
  /// Reports the win to the scene's manager.
  virtual void TargetReached() = 0;
};

}  // namespace dunk
