/*
 * Runs a king-dunk match from its difficulty flags to its end panels. Awake and Start take their
 * settings from the current match when there is one, otherwise from the hub. Win and GameOver end
 * play, book the outcome, then write.
 */
#include "match/Kingdunkmng.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/System.h"
#include "replay/CurrentMatch.h"

namespace match {

namespace {
constexpr const char* kPlayAgainPrice = "2";  // what the hub's DunkKing takes
}  // namespace

void Kingdunkmng::Awake() {
  if (const replay::Match* match = replay::CurrentMatch()) {
    // A ticketed match plays under the flags the server drew for it.
    hardsit = match->setup().hardsit;
    veteran = match->setup().veteran;
    return;
  }
  const hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) return;
  // A warcheck of 300 with kingad set raises both flags; 200 raises hardsit alone.
  hardsit = hub->warcheck == 200 || hub->kingad;
  veteran = hub->warcheck == 300;
}

void Kingdunkmng::Start() {
  hub::Mainish* hub = hub::Mainish::instance;
  const replay::Match* match = replay::CurrentMatch();
  // The match's own mode outranks the hub's kingad; with neither present, King gets false.
  booking_ =
      MatchBooking::King(match ? match->setup().mode == replay::Mode::KingAd : hub && hub->kingad);
  booking_.Start();
  platform::System::SetKeepScreenAwake(true);
  MatchBooking::Write();
}

void Kingdunkmng::Win() {
  EndPlay(true);
  resetcointxt->text = kPlayAgainPrice;
  booking_.Win();
  gameOverPanel->SetActive(false);
  diamondend->SetActive(true);
  MatchBooking::Write();
}

void Kingdunkmng::GameOver() {
  EndPlay(false);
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
  // Exactly 2 gold is enough for the price shown; 1 brings up the notice.
  if (hub->ingamegold > 1)
    hub->DunkKing();
  else
    notenofcointxt->SetActive(true);
}

}  // namespace match
