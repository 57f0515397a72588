#pragma once
// The match manager of the staked and one-diamond stack game ("Stack"). It books the start when
// the scene starts, finds the win itself (the score text reaching Winscore), books the loss the
// game-over screen reports, writes the record after each step and shows the end panels.
//
// The stack mechanics tune their slide speed from `having` (the player's net result from games,
// taken at start), the hub's stake and warcheck, and the account markers.

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "match/MatchBooking.h"
#include "match/MatchTuning.h"
#include "replay/CurrentMatch.h"

namespace engine {
class Text;
}

namespace match {

class Stackmanager : public engine::Component {
 public:
  /// The score that wins (a scene value).
  int32_t Winscore = 0;
  /// This game is a one-diamond game (the hub's StackDgame, taken at start).
  bool isdiamondgame = false;
  /// Shown when play-again finds too little gold.
  engine::GameObject* notenofcointxt = nullptr;
  /// The stake play-again costs, shown on its button.
  engine::Text* resetcointxt = nullptr;
  engine::GameObject* loosimg = nullptr;
  engine::GameObject* winimg = nullptr;
  /// End panel of a one-diamond game.
  engine::GameObject* diamondend = nullptr;
  /// The gold won.
  engine::Text* earncoins = nullptr;
  /// The play area, hidden when the game ends.
  engine::GameObject* Gameplay = nullptr;
  /// End picture of a staked game.
  engine::GameObject* Endlogo = nullptr;
  /// The game's score text as shown.
  engine::Text* scoretext = nullptr;
  /// The win is still to be found.
  bool once = true;
  /// Tunes the stack game's slide speed for the match's inputs, `having` among them (the scene
  /// wires the game's own tuning).
  std::function<void(const TuningInputs&)> tuneSpeed;
  /// ingametotalGwin + ingametotalGloos at start (the stake of this game already taken).
  int32_t having = 0;

  /// Takes having, tunes the slide speed from it, the stake, warcheck and the account marker,
  /// keeps the screen awake, takes the game's mode from the hub, books the start and writes.
  void Start() override;
  /// Runs Win() once, the first frame the score text shows exactly Winscore in decimal.
  void Update() override;
  /// Books the win, hides the play area, shows the prize and the end picture, writes.
  void Win();
  /// Books the loss with the score text, hides the play area, shows the end picture, writes.
  void GameOver();
  /// Play again: always a staked game at the current stake; with too little gold only
  /// notenofcointxt is shown.
  void Resetsame();
  /// Loads "Mainscen".
  void Mainscene();

 private:
  /// Tells the current match, when there is one, how it ended, with the score text's number.
  void Report(replay::Outcome outcome) const;

  MatchBooking booking_;
};

}  // namespace match
