#pragma once
// The match manager of the staked and one-diamond tower game ("F1"): its bookkeeping. It books
// the start when the scene starts, the win the judging confirms and the loss the judging or the
// ground reports, and shows the result screen; the record is written when the result screen is
// first seen in a frame, not by Win() or GameOver() themselves.
//
// The tower mechanics (crane, cubes, judging) build on these fields: they read `having` for the
// tuning, count drops in `clicks`, set `win` before scheduling Win(), and stop dropping once
// `canclick` is cleared.

#include <cstdint>

#include "engine/Component.h"
#include "match/MatchBooking.h"

namespace engine {
class Text;
}

namespace match {

class Winmanager : public engine::Component {
 public:
  /// Cubes dropped so far.
  int32_t clicks = 0;
  /// The match is lost.
  bool GOver = false;
  /// A win is pending its confirmation.
  bool win = false;
  /// Result screen of a staked match.
  engine::GameObject* End = nullptr;
  /// The match is still open.
  bool check = true;
  /// The result screen has not yet had its server write.
  bool onece = true;
  engine::GameObject* winlogo = nullptr;
  engine::GameObject* looslogo = nullptr;
  /// The gold won.
  engine::Text* earncoins = nullptr;
  /// The stake play-again costs, shown on its button.
  engine::Text* resetcointxt = nullptr;
  /// Shown when play-again finds too little gold.
  engine::GameObject* notenofcointxt = nullptr;
  /// This match is a one-diamond match (the hub's TowerDgame, taken at start).
  bool isdiamondgame = false;
  /// Result screen of a one-diamond match.
  engine::GameObject* DioamondEndscen = nullptr;
  /// The crane, hidden when the match ends.
  engine::GameObject* crane = nullptr;
  /// Drops are enabled.
  bool canclick = true;
  /// ingametotalGwin + ingametotalGloos at start (the stake of this match already taken).
  int32_t having = 0;

  /// Takes the match's mode and having from the hub, keeps the screen awake, books the start and
  /// writes.
  void Start() override;
  /// The first frame the result screen of the match's mode is shown, writes the record (once).
  void Update() override;
  /// The confirmed win: books it only while win is set and the match is not lost, then closes
  /// the match. Whether or not it booked, repacks the hub's tower statistics text.
  void Win();
  /// Shows the stake on the play-again button; on an open match books the loss with the cubes
  /// dropped, shows the result screen and closes the match. A closed match cannot be lost again.
  void GameOver();
  /// Play again: always a staked match at the current stake; with too little gold only
  /// notenofcointxt is shown.
  void Resetsame();
  /// Loads "Mainscen".
  void Gotomainscene();
  /// Does nothing; a button of the scene is bound to it.
  void Resetscene();

 private:
  /// The result screen of this match's mode.
  engine::GameObject* ResultScreen() const;

  MatchBooking booking_;
};

}  // namespace match
