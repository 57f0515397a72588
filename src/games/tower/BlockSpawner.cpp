/*
 * Turns presses into blocks, using the marker's active state as the lock between them: Update
 * hides it, and the delayed building() shows it again.
 */
#include "games/tower/BlockSpawner.h"

#include "engine/Input.h"
#include "games/tower/Winmanager.h"
#include "net/CanvasMessageManager.h"

namespace tower {

void BlockSpawner::Update() {
  // Tested before the input, so a press cannot add a block once the count is reached.
  if (winmanager && clicks == winmanager->Wincount) {
    SetEnabled(false);
    return;
  }
  auto* overlay = net::CanvasMessageManager::Instance;
  // A missing overlay or panel counts as hidden.
  bool netOut = overlay && overlay->netout && overlay->netout->activeInHierarchy();
  if (netOut || !buildingshow->activeInHierarchy() || !engine::Input::GetMouseButtonDown(0)) return;
  engine::Object::Instantiate(blockPrefab, spawnpos->transform().position());
  ++clicks;
  buildingshow->SetActive(false);
  Invoke([this] { building(); }, 0.5f);
}

void BlockSpawner::building() {
  buildingshow->SetActive(true);
}

}  // namespace tower
