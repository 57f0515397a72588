#pragma once
// A stand-in dunk match manager for scenes under test: it books nothing and records the reports
// of the mechanics. Like a real manager it sets clearbaskets on either outcome and logs "win" on
// a win; unlike one it leaves the ball and the baskets in play, so a test can see what the
// mechanics do after the match has ended.

#include "engine/Component.h"
#include "match/DunkMatch.h"
#include "scenes/DunkScenes.h"

namespace testing_support {

class StandInDunkMatch : public engine::Component, public match::DunkMatch {
 public:
  int wins = 0;
  int gameOvers = 0;

  void Win() override;
  void GameOver() override;

  /// A seam that adds a stand-in with these difficulty flags.
  static scenes::DunkManagerSeam Seam(bool hardsit = false, bool veteran = false);
  /// The stand-in of the loaded scene, or null.
  static StandInDunkMatch* Current();
  /// Registers the three dunk scenes with the overlay canvas, as the app does: "Dunk" and
  /// "KINGDUNK" with stand-ins carrying these flags, and "FreeDunk".
  static void RegisterScenes(bool hardsit = false, bool veteran = false);
};

}  // namespace testing_support
