#pragma once
// "Dunk" and "KINGDUNK" for the match managers' tests: the real manager with its panels, and
// stand-in mechanics (ball, baskets, score counter) that report a net, a win or a floor contact
// when the test says so.

#include <cstdint>

#include "engine/Component.h"
#include "match/DunkMatch.h"
#include "match/DunkScoreKeeper.h"
#include "scenes/MatchPanels.h"

namespace match_tests {

class StandInDunkPlay : public engine::Component, public match::DunkScoreKeeper {
 public:
  match::DunkMatch* manager = nullptr;
  int32_t ScoreValue = 0;
  int bestScoreUpdates = 0;

  int32_t CurrentScore() const override { return ScoreValue; }
  void UpdateBestScoreUI() override { ++bestScoreUpdates; }

  /// The score counter reached its target.
  void ReachTarget() { manager->Win(); }
  /// The ball touched the floor.
  void TouchFloor() { manager->GameOver(); }

  /// The stand-in of the loaded scene, or null.
  static StandInDunkPlay* Current();
};

/// Registers "Dunk" (with this member as its manager) and "KINGDUNK" with the live runtime,
/// replacing the app's scenes of these names. Each has a ball "Ball" and two baskets.
void RegisterStandInDunkScenes(scenes::PaidDunkMember member = scenes::PaidDunkMember::DunkManager);

}  // namespace match_tests
