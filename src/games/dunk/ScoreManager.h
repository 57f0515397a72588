#pragma once
// The score keeper of the paid dunk scenes: counts nets and reports the win to the scene's
// match manager when the target is reached.

#include "games/dunk/GoalCounter.h"
#include "match/DunkScoreKeeper.h"

namespace match {
class DunkMatch;
}

namespace dunk {

class ScoreManager : public GoalCounter, public match::DunkScoreKeeper {
 public:
  match::DunkMatch* gameManager = nullptr;
  /// The score keeper of the loaded paid dunk scene, or null.
  static inline ScoreManager* Instance = nullptr;
  engine::Text* BestScoreText = nullptr;

  void Awake() override;
  void OnDestroy() override;
  /// Raises the target to the score if the score is higher, and shows the target; the match
  /// managers call it when a match is lost.
  void UpdateBestScoreUI() override;
  /// Nets scored in this match.
  int32_t CurrentScore() const override { return ScoreValue; }

 protected:
  void TargetReached() override;
};

}  // namespace dunk
