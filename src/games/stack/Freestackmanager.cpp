/*
 * Decides the match from the displayed score text, which Update compares with the target, and
 * switches the scene's panels to suit the result. Scene objects left unset are skipped.
 */
#include "games/stack/Freestackmanager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/System.h"
#include "records/SceneNames.h"

namespace stack {

void Freestackmanager::Start() {
  platform::System::SetKeepScreenAwake(true);
}

void Freestackmanager::Update() {
  // The match is on the exact string: a target of 7 is met by "7", not by "07" or "8".
  if (once && scoretext && scoretext->text == std::to_string(Winscore)) {
    Win();
    once = false;
  }
}

void Freestackmanager::Win() {
  if (Gameplay) Gameplay->SetActive(false);
  if (diamondend) diamondend->SetActive(true);
  if (winimg) winimg->SetActive(true);
  if (loosimg) loosimg->SetActive(false);
  // Cleared here too, so a direct call to Win also ends the check in Update.
  once = false;
}

void Freestackmanager::GameOver() {
  if (Gameplay) Gameplay->SetActive(false);
  if (diamondend) diamondend->SetActive(true);
  if (loosimg) loosimg->SetActive(true);
  if (winimg) winimg->SetActive(false);
}

void Freestackmanager::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace stack
