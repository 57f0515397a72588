#pragma once
// How the members of the match-manager family differ in their bookkeeping: which counters a game
// books, how its audit lines read and what a one-diamond win pays. One booking serves them all.

#include <cstdint>

#include "match/StakeColumn.h"

namespace match {

struct MatchRules {
  StakeColumn::Game counters;
  /// First word of the audit line; the mode letter follows ("Dunk" + "G").
  const char* auditGame;
  /// Gold a one-diamond win pays.
  int32_t diamondPrize;
  /// Follows the score on a loss line; null: the member's loss lines carry no score.
  const char* scoreSeparator;
  /// What a one-diamond loss line says after its score (if it carries one).
  const char* diamondLossNote;
  /// Details of a one-diamond win line.
  const char* diamondWinNote;
  /// The member hands the dunk mechanics a difficulty situation.
  bool situation;
};

/// DunkManager: the pattern the others differ from.
inline constexpr MatchRules kDunkRules{StakeColumn::Game::Dunk, "Dunk", 7, "-", "", "", true};
/// DUnkGameManager and DGameManager: a smaller one-diamond prize, no score on loss lines, no
/// difficulty situation.
inline constexpr MatchRules kDunkPlainRules{
    StakeColumn::Game::Dunk, "Dunk", 3, nullptr, "Diamond - ", "3 - ", false};
/// Stackmanager: the score is the score text as shown.
inline constexpr MatchRules kStackRules{StakeColumn::Game::Stack, "Stack", 7, "-", "", "", false};
/// Winmanager: the score is the number of cubes dropped.
inline constexpr MatchRules kTowerRules{StakeColumn::Game::Tower, "Tower", 7, " - ", "", "", false};

}  // namespace match
