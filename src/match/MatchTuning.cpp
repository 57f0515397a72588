/*
 * Chooses where a game's tuning inputs and mode come from: the current match's setup first, then
 * the live hub, with no inputs and a false mode when neither exists.
 */
#include "match/MatchTuning.h"

#include "hub/Mainish.h"
#include "replay/CurrentMatch.h"

namespace match {

std::optional<TuningInputs> CurrentTuning() {
  if (const replay::Match* match = replay::CurrentMatch()) {
    const replay::MatchSetup& s = match->setup();
    // veteran is tested first, so a setup with both flags set gives 300.
    return TuningInputs{s.stake, 1, s.veteran ? 300 : s.hardsit ? 200 : 100, 0, 0};
  }
  const hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) return std::nullopt;
  return TuningInputs{hub->gamestartcoin, hub->ingametotalGwin + hub->ingametotalGloos,
                      hub->warcheck, hub->ingametotalDget, hub->gameprize};
}

bool DiamondGame(bool hub::Mainish::*hubFlag) {
  if (const replay::Match* match = replay::CurrentMatch())
    return match->setup().mode == replay::Mode::Diamond;
  const hub::Mainish* hub = hub::Mainish::instance;
  return hub && hub->*hubFlag;
}

}  // namespace match
