#pragma once
// One match on the hub's in-memory record: its start, win and loss bookings (counters, prize,
// totals, daily score) and the audit line each leaves. Every match manager books through one;
// when the record is written to the server is the manager's choice (Write).

#include <cstdint>
#include <optional>
#include <string>

#include "match/MatchRules.h"
#include "match/StakeColumn.h"

namespace engine {
class GameObject;
}
namespace hub {
class Mainish;
}

namespace match {

class MatchBooking {
 public:
  /// Books nothing.
  MatchBooking() = default;
  /// A member's staked game at the hub's current stake and prize, or its one-diamond game.
  static MatchBooking Game(const MatchRules& rules, bool diamond);
  /// A king-dunk game, paid with gold or opened by advertisements (kingad); a win pays 1000.
  static MatchBooking King(bool kingad);

  bool staked() const { return staked_; }
  /// What a win pays into gold.
  int32_t prize() const { return prize_; }

  /// Adds one to the played and to the lost counter (the game counts as lost until it is won)
  /// and sets the start's audit line.
  void Start() const;
  /// Moves the game from lost to won, pays the prize into gold, books the totals (the won total
  /// gets the prize less the stake, the lost-stakes total the stake back), adds the prize to
  /// today's leaderboard score and sets the win's audit line. Logs "win" unless it is a
  /// one-diamond game. Then the hub sends the match's result, whose answer sets the balances.
  void Win() const;
  /// Sets the loss's audit line; score is the game's result as the line shows it (ignored by
  /// members whose loss lines carry none). The stake stays lost. Then the hub sends the match's
  /// result.
  void Loss(const std::string& score) const;

  /// The stake play-again costs (the hub's current stake), as its button shows it.
  static std::string PlayAgainStake();
  /// The hub's guarded write of the whole record.
  static void Write();
  /// Play again at the same stake: shows notice when the gold does not cover the stake,
  /// otherwise runs the hub's staked launch (which takes the stake and reloads the scene).
  static void PlayAgain(engine::GameObject* notice, void (hub::Mainish::*launch)());

 private:
  /// The hub to book on: none for a booking that books nothing, or when no hub is live.
  hub::Mainish* Hub() const;
  void Audit(const char* event, const std::string& details) const;

  bool live_ = false;
  std::optional<CounterTriple> counters_;  // none for a stake off the ladder
  std::string auditPrefix_;                // "DunkG", "TowerD", "KingAD", ...
  int32_t stake_ = 0;
  int32_t prize_ = 0;
  bool staked_ = false;
  bool diamond_ = false;
  const char* scoreSeparator_ = nullptr;
  const char* lossNote_ = "";
  const char* winNote_ = "";
};

}  // namespace match
