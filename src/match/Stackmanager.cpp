/*
 * Referees one stack game: Start takes the mode and net result from the hub and books the start,
 * Update watches the shown score for the target, and Win or GameOver books the outcome, switches
 * the end widgets and writes.
 */
#include "match/Stackmanager.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/System.h"
#include "records/SceneNames.h"

namespace match {

void Stackmanager::Start() {
  hub::Mainish* hub = hub::Mainish::instance;
  if (hub) having = hub->ingametotalGwin + hub->ingametotalGloos;
  once = true;
  platform::System::SetKeepScreenAwake(true);
  if (hub) isdiamondgame = hub->StackDgame;
  // The mode has to be read before this line, since the booking fixes its counters, prize and
  // audit prefix from it.
  booking_ = MatchBooking::Game(kStackRules, isdiamondgame);
  booking_.Start();
  MatchBooking::Write();
}

void Stackmanager::Update() {
  // Compared as text and for equality: with Winscore 15, "15" wins but "16" does not.
  if (once && scoretext->text == std::to_string(Winscore)) {
    Win();
    once = false;
  }
}

void Stackmanager::Win() {
  Gameplay->SetActive(false);
  resetcointxt->text = MatchBooking::PlayAgainStake();
  booking_.Win();
  earncoins->text = std::to_string(booking_.prize());
  if (booking_.staked()) {
    Endlogo->SetActive(true);
  } else {
    diamondend->SetActive(true);
    loosimg->SetActive(false);
  }
  winimg->SetActive(true);
  MatchBooking::Write();
  // Cleared here as well, so a direct call to Win also stops Update from booking the win again.
  once = false;
}

void Stackmanager::GameOver() {
  Gameplay->SetActive(false);
  resetcointxt->text = MatchBooking::PlayAgainStake();
  booking_.Loss(scoretext->text);
  (booking_.staked() ? Endlogo : diamondend)->SetActive(true);
  loosimg->SetActive(true);
  winimg->SetActive(false);
  MatchBooking::Write();
}

void Stackmanager::Resetsame() {
  MatchBooking::PlayAgain(notenofcointxt, &hub::Mainish::StackGameStart);
}

void Stackmanager::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace match
