/*
 * Keeps the books of a tower game and closes it once. The flags win, GOver and check decide which
 * ending counts: Win() needs a pending win and no loss, and GameOver() needs a match that is still
 * open. Either ending activates the result screen, and Update() then sees that screen and writes
 * the record.
 */
#include "match/Winmanager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "match/MatchTuning.h"
#include "platform/System.h"
#include "records/SceneNames.h"
#include "replay/CurrentMatch.h"

namespace match {

void Winmanager::Start() {
  isdiamondgame = DiamondGame(&hub::Mainish::TowerDgame);
  if (const std::optional<TuningInputs> in = CurrentTuning()) having = in->having;
  platform::System::SetKeepScreenAwake(true);
  booking_ = MatchBooking::Game(kTowerRules, isdiamondgame);
  booking_.Start();
  MatchBooking::Write();
}

engine::GameObject* Winmanager::ResultScreen() const {
  return isdiamondgame ? DioamondEndscen : End;
}

void Winmanager::Update() {
  // activeInHierarchy also requires the screen's parents to be active, so the write waits until
  // then.
  if (onece && ResultScreen()->activeInHierarchy()) {
    MatchBooking::Write();
    onece = false;
  }
}

void Winmanager::Win() {
  // A loss that arrives between setting win and this call leaves GOver true, and the pending win
  // is then not booked.
  if (win && !GOver) {
    if (replay::Match* match = replay::CurrentMatch()) match->Report(replay::Outcome::Win, clicks);
    booking_.Win();
    earncoins->text = std::to_string(booking_.prize());
    ResultScreen()->SetActive(true);
    resetcointxt->text = MatchBooking::PlayAgainStake();
    canclick = false;
    crane->SetActive(false);
    winlogo->SetActive(true);
    looslogo->SetActive(false);
    // Clearing win stops a repeated call from booking the prize twice; clearing check makes a
    // later GameOver() return before it books a loss.
    win = false;
    check = false;
  }
  if (hub::Mainish* hub = hub::Mainish::instance) hub->Towerstatusupdate();
}

void Winmanager::GameOver() {
  // Set before the check, so the button's stake is refreshed even when the match is already
  // closed.
  resetcointxt->text = MatchBooking::PlayAgainStake();
  if (!check) return;
  GOver = true;
  if (replay::Match* match = replay::CurrentMatch()) match->Report(replay::Outcome::Loss, clicks);
  engine::Debug::Log("Game Over! A dead object has moved.");
  booking_.Loss(std::to_string(clicks));
  crane->SetActive(false);
  ResultScreen()->SetActive(true);
  winlogo->SetActive(false);
  looslogo->SetActive(true);
  canclick = false;
  check = false;
}

void Winmanager::Resetsame() {
  MatchBooking::PlayAgain(notenofcointxt, &hub::Mainish::TowerGameStart);
}

void Winmanager::Gotomainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

void Winmanager::Resetscene() {}

}  // namespace match
