/*
 * Ends a free match as lost or won and runs the shared tower steps each frame. Both endings clear
 * check, so a later GameOver does nothing once either has run.
 */
#include "games/tower/Freetower.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/System.h"
#include "records/SceneNames.h"

namespace tower {

void FreeMatch::GameOver() {
  if (!check) return;
  GOver = true;
  canclick = false;
  crane->SetActive(false);
  DioamondEndscen->SetActive(true);
  winlogo->SetActive(false);
  looslogo->SetActive(true);
  check = false;
}

void FreeMatch::Win() {
  // A loss during the confirmation wait cancels the win, and repeated scheduled calls stop here
  // because the first one cleared win.
  if (!win || GOver) return;
  DioamondEndscen->SetActive(true);
  canclick = false;
  crane->SetActive(false);
  winlogo->SetActive(true);
  looslogo->SetActive(false);
  win = false;
  check = false;
}

void FreeMatch::Gotomainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

void Freetower::Awake() {
  MaxObjects = 3;
}

void Freetower::Start() {
  // This cube counts as a drop, so Wincount includes it.
  SpawnNewBlock();
  platform::System::SetKeepScreenAwake(true);
}

void Freetower::Update() {
  DropStep();
  JudgeStep();
}

}  // namespace tower
