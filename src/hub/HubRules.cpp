/*
 * Works out the hub's displayed values as pure functions of their arguments.
 */
#include "hub/HubRules.h"

#include <utility>

namespace hub {

int64_t BalanceAfterWin(int32_t gold, int32_t stake, int32_t prize) {
  // Widening the prize first makes the sum 64-bit: gold 120, stake 20 and prize 35 give 135,
  // returned as 135000.
  const int64_t balance = gold > stake ? int64_t{prize} + gold - stake : prize;
  return 1000 * balance;
}

Availability AvailabilityOf(int32_t code) {
  if (code == 114) return {};
  if (code == 404) return {false, true, {}};
  static constexpr std::pair<int32_t, int> kClosing[] = {
      {10111, 0}, {11011, 1}, {11101, 2}, {11110, 3}};
  for (auto [closing, entry] : kClosing) {
    if (code != closing) continue;
    Availability a{false, false, {}};
    // Code 11011 matches entry 1, so G2 is hidden and the other three are shown.
    for (int i = 0; i < 4; ++i) a.entries[static_cast<std::size_t>(i)] = i != entry;
    return a;
  }
  return {true, false, {}};
}

FreeGames FreeGamesOf(int64_t played, int64_t won, int64_t lost) {
  // With 2 won and 3 lost, 15 played leaves 0 and keeps the button; 16 leaves -1 and hides it.
  return {won + lost - played + 10, !(played > won + lost + 10)};
}

}  // namespace hub
