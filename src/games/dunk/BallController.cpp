/*
 * Connects the slingshot ball's hooks to the paid match: start flag, game over, score and camera.
 * After aiming, Retune looks up the current score in a fixed table and overwrites the throw
 * settings on a match.
 */
#include "games/dunk/BallController.h"

#include <array>

#include "games/dunk/CameraFollow.h"
#include "games/dunk/ScoreManager.h"
#include "match/DunkMatch.h"

namespace dunk {

namespace {

struct Step {
  int32_t score;
  BallController::Tuning base, hard, veteran;
};

// Fewer dots and a harder throw as the score rises; flagged players get less of the path.
constexpr std::array<Step, 4> kSteps = {{
    {10, {23, 5.0f, 0.5f}, {22, 6.0f, 0.6f}, {21, 7.0f, 0.6f}},
    {15, {21, 5.0f, 0.5f}, {19, 6.0f, 0.6f}, {18, 8.0f, 0.6f}},
    {20, {19, 5.0f, 0.5f}, {17, 6.0f, 0.6f}, {16, 7.0f, 0.6f}},
    {30, {16, 6.0f, 0.5f}, {14, 6.0f, 0.6f}, {12, 9.0f, 0.6f}},
}};

}  // namespace

std::optional<BallController::Tuning> BallController::StepAt(int32_t score, bool hardsit,
                                                             bool veteran) {
  for (const Step& step : kSteps) {
    // Only an exact score matches: 12 finds no row, so Retune leaves the values set at 10 in
    // place.
    if (score != step.score) continue;
    // veteran is tested first and wins when both flags are set: at score 15 the dots are 18, not
    // 19.
    if (veteran) return step.veteran;
    return hardsit ? step.hard : step.base;
  }
  return std::nullopt;
}

void BallController::Retune() {
  if (!scoreManager) return;
  // Without a game manager both flags count as false, which selects the base values.
  std::optional<Tuning> t = StepAt(scoreManager->ScoreValue, gameManager && gameManager->hardsit,
                                   gameManager && gameManager->veteran);
  if (!t) return;
  dotsValut = t->dots;
  power = t->power;
  sensitivity = t->sensitivity;
}

void BallController::MarkStarted() {
  match::DunkMatch::isStart = true;
}

void BallController::ReportFloor() {
  if (gameManager) gameManager->GameOver();
}

void BallController::ScoreGoal() {
  if (ScoreManager::Instance) ScoreManager::Instance->AddScore(1);
  CameraFollow::cameraIsMove = true;
}

}  // namespace dunk
