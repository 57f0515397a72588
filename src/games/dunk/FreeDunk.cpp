/*
 * Ends the free match: Win and GameOver both go through End, which swaps the ball for the result
 * screen and raises the flag that Update checks.
 */
#include "games/dunk/FreeDunk.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "records/SceneNames.h"

namespace dunk {

namespace {
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void FreeDunk::Update() {
  if (!clearbaskets) return;
  // Repeated every frame, because a basket activated after the end would otherwise stay in view.
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
    basket->SetActive(false);
}

void FreeDunk::Win() {
  End(true);
}

void FreeDunk::GameOver() {
  End(false);
}

void FreeDunk::End(bool won) {
  Show(BALL, false);
  clearbaskets = true;
  Show(diamondend, true);
  Show(winimg, won);
  Show(loosimg, !won);
}

void FreeDunk::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace dunk
