#include "match/DunkManager.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "match/MatchTuning.h"
#include "platform/System.h"
#include "replay/CurrentMatch.h"

namespace match {
namespace {

struct Flags {
  bool hard, mid, low;
};

/// Difficulty by warcheck (rows 100, 200, 300) and by X = having + prize against the stake
/// (columns: below, equal, above). Other warcheck values set nothing.
Flags Situation(int32_t warcheck, int64_t x, int64_t stake) {
  static constexpr Flags kTable[3][3] = {
      {{false, false, true}, {false, true, false}, {true, false, false}},  // 100
      {{false, true, false}, {true, false, false}, {true, true, false}},   // 200
      {{true, false, false}, {true, true, false}, {true, true, true}},     // 300
  };
  int row = warcheck == 100 ? 0 : warcheck == 200 ? 1 : warcheck == 300 ? 2 : -1;
  if (row < 0) return {false, false, false};
  int column = x < stake ? 0 : x == stake ? 1 : 2;
  return kTable[row][column];
}

}  // namespace

DunkManager::DunkManager() : DunkManager(kDunkRules) {}

DunkManager::DunkManager(const MatchRules& rules) : rules_(rules) {}

void DunkManager::Awake() {
  if (const replay::Match* match = replay::CurrentMatch()) {
    // A ticketed match plays under the flags the server drew for it.
    if (!rules_.situation) return;
    hardsit = match->setup().hardsit;
    veteran = match->setup().veteran;
    return;
  }
  const hub::Mainish* hub = hub::Mainish::instance;
  if (!rules_.situation || !hub) return;
  const int32_t stake = hub->gamestartcoin;
  // The top stake and the account marker -1 get only veteran, whatever the server says.
  veteran = hub->ingametotalDget == -1 || stake == 500;
  if (veteran) return;
  // Wide arithmetic: the totals are the player's whole history and may be large.
  const int64_t having = int64_t{hub->ingametotalGwin} + hub->ingametotalGloos;
  Flags f = Situation(hub->warcheck, having + hub->gameprize, stake);
  hardsit = f.hard;
  midsit = f.mid;
  lowsit = f.low;
}

void DunkManager::Start() {
  platform::System::SetKeepScreenAwake(true);
  isdiamondgame = DiamondGame(&hub::Mainish::dunkDgame);
  booking_ = MatchBooking::Game(rules_, isdiamondgame);
  booking_.Start();
  MatchBooking::Write();
}

void DunkManager::Win() {
  EndPlay(true);
  resetcointxt->text = MatchBooking::PlayAgainStake();
  booking_.Win();
  earncoins->text = std::to_string(booking_.prize());
  (booking_.staked() ? gameOverPanel : diamondend)->SetActive(true);
  MatchBooking::Write();
  winimg->SetActive(true);
  loosimg->SetActive(false);
}

void DunkManager::GameOver() {
  EndPlay(false);
  booking_.Loss(ScoreText());
  if (booking_.staked()) resetcointxt->text = MatchBooking::PlayAgainStake();
  (booking_.staked() ? gameOverPanel : diamondend)->SetActive(true);
  loosimg->SetActive(true);
  winimg->SetActive(false);
  MatchBooking::Write();
  UpdateBestScore();
}

void DunkManager::Resetsame() {
  MatchBooking::PlayAgain(notenofcointxt, &hub::Mainish::DunkGameStart);
}

}  // namespace match
