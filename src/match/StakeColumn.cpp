/*
 * Finds a game's counters in two steps: the stake selects a row of the hub's table, and a pointer
 * to member selects the game's triple within that row.
 */
#include "match/StakeColumn.h"

namespace match {
namespace {

CounterTriple hub::StakeRow::*ColumnOf(StakeColumn::Game game) {
  switch (game) {
    case StakeColumn::Game::Dunk:
      return &hub::StakeRow::dunk;
    case StakeColumn::Game::Stack:
      return &hub::StakeRow::stack;
    case StakeColumn::Game::Tower:
      break;
  }
  return &hub::StakeRow::tower;
}

}  // namespace

std::optional<CounterTriple> StakeColumn::AtStake(Game game, int32_t stake) {
  const hub::StakeRow* row = hub::FindStake(stake);  // 0 names the "00" group, not a stake
  // An empty result lets the booking skip its counters.
  if (!row) return std::nullopt;
  return row->*ColumnOf(game);
}

CounterTriple StakeColumn::OneDiamond(Game game) {
  return hub::OneDiamondRow().*ColumnOf(game);
}

}  // namespace match
