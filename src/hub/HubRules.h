#pragma once
// What the hub shows, worked out from the record and the stake without touching the screen; the
// hub applies the answers to its widgets.

#include <array>
#include <cstdint>
#include <optional>

namespace hub {

/// The money value of the balance a win at this stake would leave, as the hub shows it: 1000
/// times the prize plus what the gold holds beyond the stake (the prize alone when the gold does
/// not exceed the stake). Wide: a large balance times 1000 does not fit an int32.
int64_t BalanceAfterWin(int32_t gold, int32_t stake, int32_t prize);

/// What an availability code (the Gamesit row's upcondition) asks the screen for: each notice and
/// game entry shown (true), hidden (false) or left as it is (nothing).
struct Availability {
  std::optional<bool> update;                  // the update-required notice
  std::optional<bool> busy;                    // the server-busy notice
  std::array<std::optional<bool>, 4> entries;  // G1 ... G4
};
/// 114: nothing changes; 404: server busy; 10111, 11011, 11101, 11110: one game entry closed (a
/// leading 1, then one digit per entry, 0 closed), the others shown, both notices hidden; any
/// other code: update required.
Availability AvailabilityOf(int32_t code);

/// What a free-game counter and its button show: 10 less the free games played beyond the won
/// and lost ones; the button goes only once that is negative.
struct FreeGames {
  int64_t left;
  bool button;
};
FreeGames FreeGamesOf(int64_t played, int64_t won, int64_t lost);

}  // namespace hub
