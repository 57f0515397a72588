/*
 * Runs a king-dunk game against the hub's record: Awake derives the difficulty, Start chooses the
 * booking by kingad, and Win or GameOver books on it, switches the panels and writes. Start must
 * come before either outcome, because a default booking books nothing.
 */
#include "match/Kingdunkmng.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/System.h"

namespace match {

namespace {
constexpr const char* kPlayAgainPrice = "2";  // what the hub's DunkKing takes
}  // namespace

void Kingdunkmng::Awake() {
  const hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) return;
  // The flags are independent: warcheck 300 with kingad sets both, while 200 sets hardsit alone.
  hardsit = hub->warcheck == 200 || hub->kingad;
  veteran = hub->warcheck == 300;
}

void Kingdunkmng::Start() {
  hub::Mainish* hub = hub::Mainish::instance;
  booking_ = MatchBooking::King(hub && hub->kingad);
  booking_.Start();
  platform::System::SetKeepScreenAwake(true);
  // Written after booking_.Start(), so the record sent already counts this game as lost.
  MatchBooking::Write();
}

void Kingdunkmng::Win() {
  EndPlay();
  resetcointxt->text = kPlayAgainPrice;
  booking_.Win();
  gameOverPanel->SetActive(false);
  diamondend->SetActive(true);
  MatchBooking::Write();
}

void Kingdunkmng::GameOver() {
  EndPlay();
  booking_.Loss(ScoreText());
  resetcointxt->text = kPlayAgainPrice;
  gameOverPanel->SetActive(true);
  diamondend->SetActive(false);
  MatchBooking::Write();
  UpdateBestScore();
}

void Kingdunkmng::Resetsame() {
  hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) return;
  if (hub->ingamegold > 1)
    hub->DunkKing();
  else
    notenofcointxt->SetActive(true);
}

}  // namespace match
