/*
 * Runs a stack game from its first booking to its end panel. Start() tunes the speed and books the
 * game, then Update() watches the score text and calls Win() when the target appears, while
 * GameOver() is called from outside. Both endings report to the current match, book the result,
 * set the panels and write the record.
 */
#include "match/Stackmanager.h"

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "match/MatchTuning.h"
#include "platform/System.h"
#include "records/SceneNames.h"
#include "replay/CurrentMatch.h"

namespace match {

void Stackmanager::Start() {
  const std::optional<TuningInputs> in = CurrentTuning();
  if (in) having = in->having;
  // Without inputs the speed stays untuned and having keeps its earlier value.
  if (in && tuneSpeed) tuneSpeed(*in);
  once = true;
  platform::System::SetKeepScreenAwake(true);
  isdiamondgame = DiamondGame(&hub::Mainish::StackDgame);
  booking_ = MatchBooking::Game(kStackRules, isdiamondgame);
  booking_.Start();
  // The start already counts as a loss, so a game abandoned after this write stays lost on the
  // record.
  MatchBooking::Write();
}

void Stackmanager::Update() {
  // The comparison is between texts: with Winscore 30, "30" wins but "030" does not.
  if (once && scoretext->text == std::to_string(Winscore)) {
    Win();
    once = false;
  }
}

void Stackmanager::Win() {
  Gameplay->SetActive(false);
  // The match learns its outcome before the booking, whose last step has the hub send the result.
  Report(replay::Outcome::Win);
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
  once = false;
}

void Stackmanager::GameOver() {
  Gameplay->SetActive(false);
  Report(replay::Outcome::Loss);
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

void Stackmanager::Report(replay::Outcome outcome) const {
  // atoi turns a score text that does not begin with a number into 0.
  if (replay::Match* match = replay::CurrentMatch())
    match->Report(outcome, std::atoi(scoretext->text.c_str()));
}

void Stackmanager::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace match
