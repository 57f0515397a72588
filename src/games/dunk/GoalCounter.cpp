/*
 * Counts nets from 0 and tests the target after each addition: with a target of 5, the fifth
 * single net wins and the sixth reports nothing.
 */
#include "games/dunk/GoalCounter.h"

#include <string>

#include "engine/Widgets.h"

namespace dunk {

void GoalCounter::Start() {
  ScoreValue = 0;
  UpdateScoreUI();
  UpdateBestScoreUI();
}

void GoalCounter::AddScore(int32_t value) {
  ScoreValue += value;
  UpdateScoreUI();
  if (ScoreValue == _bestScore) TargetReached();
}

void GoalCounter::UpdateScoreUI() {
  if (ScoreText) ScoreText->text = std::to_string(ScoreValue);
}

}  // namespace dunk
