#pragma once
// The match manager of the staked and one-diamond dunk game ("Dunk"). When created it works out
// the difficulty situation the ball and the baskets read; when the scene starts it books the
// start and writes the record; it books the win or the loss the mechanics report, writes again
// and shows the end panels. DUnkGameManager and DGameManager are the same manager with other
// rules (see MatchRules.h).

#include "match/DunkMatchManager.h"
#include "match/MatchRules.h"

namespace match {

class DunkManager : public DunkMatchManager {
 public:
  DunkManager();

  /// This game is a one-diamond game (the hub's dunkDgame, taken at start).
  bool isdiamondgame = false;
  engine::GameObject* loosimg = nullptr;
  engine::GameObject* winimg = nullptr;
  /// The gold won.
  engine::Text* earncoins = nullptr;
  /// Further difficulty flags besides hardsit and veteran.
  bool midsit = false;
  bool lowsit = false;

  /// The difficulty situation, from the hub's warcheck, stake, prize, net result from games
  /// (having) and account marker.
  void Awake() override;
  /// Keeps the screen awake, takes the game's mode from the hub, books the start and writes.
  void Start() override;
  /// Books the win, shows the prize and the end panel with the win picture, and writes.
  void Win() override;
  /// Books the loss with the score, shows the end panel with the loss picture, writes, and lets
  /// the score counter update its best score.
  void GameOver() override;
  /// Play again: always a staked game at the current stake; with too little gold only
  /// notenofcointxt is shown.
  void Resetsame();

 protected:
  explicit DunkManager(const MatchRules& rules);

 private:
  const MatchRules& rules_;
};

}  // namespace match
