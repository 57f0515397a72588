/*
 * Routes the slingshot ball's hooks to the free scene's start flag, game over, score and camera,
 * skipping absent managers.
 */
#include "games/dunk/Ballfree.h"

#include "games/dunk/Dunkfreecamera.h"
#include "games/dunk/Dunkscore.h"
#include "games/dunk/FreeDunk.h"

namespace dunk {

void Ballfree::MarkStarted() {
  FreeDunk::isStart = true;
}

void Ballfree::ReportFloor() {
  if (gameManager) gameManager->GameOver();
}

void Ballfree::ScoreGoal() {
  if (Dunkscore::Instance) Dunkscore::Instance->AddScore(1);
  Dunkfreecamera::cameraIsMove = true;
}

}  // namespace dunk
