/*
 * Turns a tap into a block and half a second's pause: the hidden marker itself blocks further taps
 * until the delayed building() shows it again.
 */
#include "games/tower/BlockSpawner.h"

#include "engine/Input.h"
#include "games/tower/Winmanager.h"
#include "replay/PlayHold.h"

namespace tower {

void BlockSpawner::Update() {
  // Tested before the tap, so with Wincount 3 the update after the third block ends the spawning.
  if (winmanager && clicks == winmanager->Wincount) {
    SetEnabled(false);
    return;
  }
  if (replay::NetOutHoldsPlay() || !buildingshow->activeInHierarchy() ||
      !engine::Input::GetMouseButtonDown(0))
    return;
  engine::Object::Instantiate(blockPrefab, spawnpos->transform().position());
  ++clicks;
  buildingshow->SetActive(false);
  Invoke([this] { building(); }, 0.5f);
}

void BlockSpawner::building() {
  buildingshow->SetActive(true);
}

}  // namespace tower
