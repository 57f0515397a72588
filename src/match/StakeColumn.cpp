#include "match/StakeColumn.h"

#include <array>

#include "hub/Mainish.h"

namespace match {
namespace {

using hub::Mainish;

struct Column {
  int32_t stake;  // 0: the "00" group
  CounterTriple counters;
};
using Columns = std::array<Column, 7>;

constexpr Columns kDunk = {{{10, {&Mainish::d10, &Mainish::d10w, &Mainish::d10l}},
                            {20, {&Mainish::d20, &Mainish::d20w, &Mainish::d20l}},
                            {50, {&Mainish::d50, &Mainish::d50w, &Mainish::d50l}},
                            {100, {&Mainish::d100, &Mainish::d100w, &Mainish::d100l}},
                            {200, {&Mainish::d200, &Mainish::d200w, &Mainish::d200l}},
                            {500, {&Mainish::d500, &Mainish::d500w, &Mainish::d500l}},
                            {0, {&Mainish::d00, &Mainish::d00w, &Mainish::d00l}}}};

constexpr Columns kStack = {{{10, {&Mainish::c10, &Mainish::c10w, &Mainish::c10l}},
                             {20, {&Mainish::c20, &Mainish::c20w, &Mainish::c20l}},
                             {50, {&Mainish::c50, &Mainish::c50w, &Mainish::c50l}},
                             {100, {&Mainish::c100, &Mainish::c100w, &Mainish::c100l}},
                             {200, {&Mainish::c200, &Mainish::c200w, &Mainish::c200l}},
                             {500, {&Mainish::c500, &Mainish::c500w, &Mainish::c500l}},
                             {0, {&Mainish::c00, &Mainish::c00w, &Mainish::c00l}}}};

constexpr Columns kTower = {{{10, {&Mainish::s10, &Mainish::s10w, &Mainish::s10l}},
                             {20, {&Mainish::s20, &Mainish::s20w, &Mainish::s20l}},
                             {50, {&Mainish::s50, &Mainish::s50w, &Mainish::s50l}},
                             {100, {&Mainish::s100, &Mainish::s100w, &Mainish::s100l}},
                             {200, {&Mainish::s200, &Mainish::s200w, &Mainish::s200l}},
                             {500, {&Mainish::s500, &Mainish::s500w, &Mainish::s500l}},
                             {0, {&Mainish::s00, &Mainish::s00w, &Mainish::s00l}}}};

const Columns& ColumnsOf(StakeColumn::Game game) {
  switch (game) {
    case StakeColumn::Game::Dunk:
      return kDunk;
    case StakeColumn::Game::Stack:
      return kStack;
    case StakeColumn::Game::Tower:
      break;
  }
  return kTower;
}

std::optional<CounterTriple> Find(StakeColumn::Game game, int32_t stake) {
  for (const Column& c : ColumnsOf(game))
    if (c.stake == stake) return c.counters;
  return std::nullopt;
}

}  // namespace

std::optional<CounterTriple> StakeColumn::AtStake(Game game, int32_t stake) {
  if (stake == 0) return std::nullopt;  // 0 names the "00" group, which is not a stake
  return Find(game, stake);
}

CounterTriple StakeColumn::OneDiamond(Game game) {
  return *Find(game, 0);
}

}  // namespace match
