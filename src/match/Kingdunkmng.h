#pragma once
// The match manager of king dunk ("KINGDUNK"), paid with 2 gold or opened by advertisements
// (the hub's kingad). It books on the gold-king or the advertisement-king counters, pays 1000
// gold for a win and offers play-again for 2 gold. diamondend is its win panel, gameOverPanel its
// loss panel.

#include "match/DunkMatchManager.h"

namespace match {

class Kingdunkmng : public DunkMatchManager {
 public:
  /// hardsit when the server's warcheck is 200 or the game was opened by advertisements;
  /// veteran when warcheck is 300.
  void Awake() override;
  /// Books the start on the counters of the game's mode, keeps the screen awake and writes.
  void Start() override;
  /// Books the win (1000 gold), shows the win panel and writes.
  void Win() override;
  /// Books the loss with the score, shows the loss panel, writes, and lets the score counter
  /// update its best score.
  void GameOver() override;
  /// Play again for 2 gold (the hub's DunkKing); with 1 gold or less only notenofcointxt is
  /// shown.
  void Resetsame();
};

}  // namespace match
