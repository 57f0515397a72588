/*
 * Connects the shared counter to the paid match: it publishes the scene's instance, labels the
 * target and forwards the win.
 */
#include "games/dunk/ScoreManager.h"

#include <algorithm>
#include <string>

#include "engine/Singleton.h"
#include "engine/Widgets.h"
#include "match/DunkMatch.h"

namespace dunk {

void ScoreManager::Awake() {
  Instance = this;
}

void ScoreManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void ScoreManager::UpdateBestScoreUI() {
  // Start calls this with a score of 0, so a positive target stays as set; a score of 7 over a
  // target of 5 makes it 7.
  _bestScore = std::max(_bestScore, ScoreValue);
  if (BestScoreText) BestScoreText->text = std::to_string(_bestScore);
}

void ScoreManager::TargetReached() {
  if (gameManager) gameManager->Win();
}

}  // namespace dunk
