#pragma once
// The one table of the stake ladder: for each stake what a win pays, which condition panel and
// gold picture the hub shows, and which of the hub's counters each game books. The hub, the match
// managers' counter lookup and the statistics texts' group order all follow it.

#include <array>
#include <cstdint>

#include "hub/Mainish.h"
#include "records/MatchPrizes.h"
#include "records/StakeStatsText.h"

namespace hub {

/// The played, won and lost counters of one stake group, as fields of the hub.
struct CounterTriple {
  int32_t Mainish::*played;
  int32_t Mainish::*won;
  int32_t Mainish::*lost;
};

struct StakeRow {
  int32_t stake;  // 0: the "00" group of one-diamond and free games, which is not a stake
  int32_t prize;  // gold a win at this stake pays
  int32_t panel;  // the condition panel shown at this stake, 1 to 3
  bool goldbox;   // the large gold picture (goldbox) rather than the small one (goldbag)
  CounterTriple dunk, stack, tower;
};

/// The ladder in order, then the "00" group: the order of the statistics texts' groups.
// clang-format off
inline constexpr std::array<StakeRow, 7> kStakeTable = {{
    {10,  17,   1, false, {&Mainish::d10, &Mainish::d10w, &Mainish::d10l}, {&Mainish::c10, &Mainish::c10w, &Mainish::c10l}, {&Mainish::s10, &Mainish::s10w, &Mainish::s10l}},
    {20,  36,   1, false, {&Mainish::d20, &Mainish::d20w, &Mainish::d20l}, {&Mainish::c20, &Mainish::c20w, &Mainish::c20l}, {&Mainish::s20, &Mainish::s20w, &Mainish::s20l}},
    {50,  90,   1, false, {&Mainish::d50, &Mainish::d50w, &Mainish::d50l}, {&Mainish::c50, &Mainish::c50w, &Mainish::c50l}, {&Mainish::s50, &Mainish::s50w, &Mainish::s50l}},
    {100, 190,  2, true,  {&Mainish::d100, &Mainish::d100w, &Mainish::d100l}, {&Mainish::c100, &Mainish::c100w, &Mainish::c100l}, {&Mainish::s100, &Mainish::s100w, &Mainish::s100l}},
    {200, 400,  2, true,  {&Mainish::d200, &Mainish::d200w, &Mainish::d200l}, {&Mainish::c200, &Mainish::c200w, &Mainish::c200l}, {&Mainish::s200, &Mainish::s200w, &Mainish::s200l}},
    {500, 1000, 3, true,  {&Mainish::d500, &Mainish::d500w, &Mainish::d500l}, {&Mainish::c500, &Mainish::c500w, &Mainish::c500l}, {&Mainish::s500, &Mainish::s500w, &Mainish::s500l}},
    {0,   0,    0, false, {&Mainish::d00, &Mainish::d00w, &Mainish::d00l}, {&Mainish::c00, &Mainish::c00w, &Mainish::c00l}, {&Mainish::s00, &Mainish::s00w, &Mainish::s00l}},
}};
// clang-format on

/// The row of a stake of the ladder; null for any other stake (0 included).
constexpr const StakeRow* FindStake(int32_t stake) {
  if (stake == 0) return nullptr;
  for (const StakeRow& row : kStakeTable)
    if (row.stake == stake) return &row;
  return nullptr;
}

/// The row of the "00" group.
constexpr const StakeRow& OneDiamondRow() {
  return kStakeTable.back();
}

namespace stake_table_checks {
constexpr bool LadderIsTheHubsValues() {
  for (std::size_t i = 0; i < Mainish::kLadder.size(); ++i)
    if (kStakeTable[i].stake != Mainish::kLadder[i]) return false;
  return Mainish::kLadder.size() + 1 == kStakeTable.size() && kStakeTable.back().stake == 0;
}
constexpr bool GroupsAreTheTextsGroups() {
  for (std::size_t i = 0; i < kStakeTable.size(); ++i)
    if (kStakeTable[i].stake != records::StakeStatsText::kKeys[i]) return false;
  return kStakeTable.size() == records::StakeStatsText::kKeys.size();
}
constexpr bool PrizesAreTheServers() {
  for (std::size_t i = 0; i < records::kStakePrizes.size(); ++i)
    if (kStakeTable[i].stake != records::kStakePrizes[i].stake ||
        kStakeTable[i].prize != records::kStakePrizes[i].prize)
      return false;
  return kStakeTable.size() == records::kStakePrizes.size() + 1;
}
}  // namespace stake_table_checks
static_assert(stake_table_checks::LadderIsTheHubsValues(),
              "the hub's values are the stakes of the table, in order");
static_assert(stake_table_checks::GroupsAreTheTextsGroups(),
              "the statistics texts' groups come in the table's order");
static_assert(stake_table_checks::PrizesAreTheServers(),
              "the hub shows the stakes and prizes the server books");

}  // namespace hub
