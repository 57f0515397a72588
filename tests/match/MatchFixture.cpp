/*
 * Plays one paid match step by step on the test harness: it opens the hub at a stake, enters a
 * game, ends it as won or lost, and reads back what was booked. A game is entered either through
 * the hub's buttons or by charging the hub and loading the scene directly. The steps share the
 * live hub instance and the loaded scene, so a game must be entered after the hub opens and ended
 * while its scene is still loaded.
 */
#include "MatchFixture.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/HubScene.h"
#include "match/Stackmanager.h"
#include "match/Winmanager.h"
#include "platform/PreferencesStore.h"
#include "records/Gamesit.h"

namespace match_tests {

using testing_support::AppHarness;

hub::Mainish& OpenHubAt(AppHarness& h, int32_t stake,
                        const std::function<void(records::Player&)>& shape, int32_t warcheck,
                        scenes::PaidDunkMember member) {
  // The scenes and the Gamesit row are put in place before the hub opens, so that the hub finds
  // them.
  RegisterStandInDunkScenes(member);
  h.remote().Put("player/gamesit/", records::Gamesit{1, 114, warcheck, 0, ""});
  hub::Mainish& hub = hub_tests::OpenHub(h, shape);
  while (hub.gamestartcoin < stake) h.Click("Hub/Up");
  while (hub.gamestartcoin > stake) h.Click("Hub/Down");
  // A stake between two steps ends on the lower one: with steps 50 and 100, asking for 60 goes Up
  // to 100, then Down to 50.
  return hub;
}

void Launch(AppHarness& h, Game game, Mode mode) {
  const bool diamond = mode == Mode::OneDiamond;
  switch (game) {
    case Game::Dunk:
      h.Click(diamond ? "Hub/G1/Diamond" : "Hub/G1/Play");
      break;
    case Game::Tower:
      if (diamond) {
        // The tower's diamond game takes a second click, on towerdiamondinfo; the other diamond
        // games start from one.
        h.Click("Hub/G2/Diamond");
        h.Click("towerdiamondinfo/Play");
      } else {
        h.Click("Hub/G2/Play");
      }
      break;
    case Game::Stack:
      h.Click(diamond ? "Hub/G3/Diamond" : "Hub/G3/Play");
      break;
    case Game::King:
      if (mode == Mode::Advertisements) {
        // Watched through the hub, so the server books each advertisement the game needs.
        while (hub::Mainish::instance->watchad < hub::Mainish::instance->finalmustwatch)
          hub::Mainish::instance->AdWatched();
        hub::Mainish::instance->Kingad();
        h.Frames(1);
      } else {
        h.Click("Hub/G4/Play");
      }
      break;
  }
  h.Frames(3);  // start: session check, then the row write
}

void LaunchWithoutTicket(AppHarness& h, Game game, Mode mode) {
  hub::Mainish& hub = *hub::Mainish::instance;
  const bool diamond = mode == Mode::OneDiamond;
  // The price, as a ticket takes it.
  if (diamond) {
    hub.ingamediamond -= 1;
  } else if (game == Game::King) {
    if (mode != Mode::Advertisements) hub.ingamegold -= 2;
  } else {
    // With 100 gold at stake 10 this leaves 90 gold and moves the loss total by -10.
    hub.ingamegold -= hub.gamestartcoin;
    hub.ingametotalGloos -= hub.gamestartcoin;
  }
  const char* scene = "Dunk";
  switch (game) {
    case Game::Dunk:
      // Assigned for both modes, so a flag left by an earlier game is cleared.
      hub.dunkDgame = diamond;
      break;
    case Game::Tower:
      hub.TowerDgame = diamond;
      scene = "F1";
      break;
    case Game::Stack:
      hub.StackDgame = diamond;
      scene = "Stack";
      break;
    case Game::King:
      hub.kingad = mode == Mode::Advertisements;
      scene = "KINGDUNK";
      break;
  }
  // Loaded last, because the game starts from the price and flags already booked in the hub.
  engine::SceneManager::LoadScene(scene);
  h.Frames(4);
}

void Finish(AppHarness& h, Game game, bool won, int32_t score) {
  switch (game) {
    case Game::Dunk:
    case Game::King: {
      StandInDunkPlay* play = StandInDunkPlay::Current();
      // Set before the outcome is reported, since CurrentScore() returns this field.
      play->ScoreValue = score;
      won ? play->ReachTarget() : play->TouchFloor();
      break;
    }
    case Game::Stack: {
      // The stack kit shows the score; its game-over screen reports the loss.
      auto* stack = engine::Object::FindObjectOfType<match::Stackmanager>();
      // A win is not reported here: the manager finds it during the frames below, once the text
      // equals Winscore. The score argument therefore matters only for a loss.
      stack->scoretext->text = std::to_string(won ? stack->Winscore : score);
      if (!won) stack->GameOver();
      break;
    }
    case Game::Tower: {
      // The judging confirms a win 2 s after the count reached the target.
      auto* tower = engine::Object::FindObjectOfType<match::Winmanager>();
      tower->clicks = score;
      if (won) {
        tower->win = true;
        h.Wait(2);
        tower->Win();
      } else {
        tower->GameOver();
      }
      break;
    }
  }
  h.Frames(4);  // the end: found or shown, then the session check and the row write
}

std::string InScene(const std::string& path) {
  return "Canvas/" + path;
}

records::Player ServerRow(AppHarness& h) {
  return h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
}

int32_t DailyScore() {
  // Reads 0 when no score has been saved.
  return platform::PlayerPrefs::GetInt("DailyScore", 0);
}

}  // namespace match_tests
