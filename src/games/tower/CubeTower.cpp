/*
 * Runs the drop and the judging for both kinds of match. DropStep turns a press into a cube that
 * the camera and crane then follow; JudgeStep finds landed cubes by their tag, so a cube counts
 * only once it is "Dead".
 */
#include "games/tower/CubeTower.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Widgets.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/tower/CraneMove.h"
#include "games/tower/Freetower.h"
#include "games/tower/PhysicsList.h"
#include "games/tower/Towercamera.h"
#include "match/Winmanager.h"
#include "replay/PlayHold.h"

namespace tower {

namespace {

constexpr float kMarkerSeconds = 0.5f;
constexpr float kConfirmSeconds = 2;

}  // namespace

template <class Match>
void CubeTower<Match>::SpawnNewBlock() {
  currentBlock = engine::Object::Instantiate(blockPrefab, spawnpos->transform().position());
  ++this->clicks;
  if (camlerp) camlerp->targetz = currentBlock;
  if (craneMove) craneMove->currentBlock = currentBlock;
}

template <class Match>
void CubeTower<Match>::building() {
  buildingshow->SetActive(true);
}

template <class Match>
void CubeTower<Match>::AddObject(engine::GameObject* obj) {
  // A negative MaxObjects is raised to 0 first; cast directly, -1 would become a huge limit.
  AddToPhysicsList(deadObjects, static_cast<std::size_t>(std::max(MaxObjects, 0)), obj);
}

template <class Match>
void CubeTower<Match>::DropStep() {
  if (buildingshow->activeInHierarchy()) readyclick = true;
  // Comes after the marker test so that the limit overrules a marker that is still showing.
  if (this->clicks == Wincount) {
    this->crane->SetActive(false);
    readyclick = false;
  }
  if (replay::BusyHoldsPlay() || !readyclick || !this->canclick ||
      !engine::Input::GetMouseButtonDown(0))
    return;
  SpawnNewBlock();
  AddObject(currentBlock);  // not landed yet, so nothing is listed
  buildingshow->SetActive(false);
  this->Invoke([this] { building(); }, kMarkerSeconds);
  // The flag outlasts the marker, so hiding the marker alone would still let the next press drop a
  // cube.
  readyclick = false;
}

template <class Match>
int CubeTower<Match>::JudgeStep() {
  std::vector<engine::GameObject*> dead = engine::Object::FindGameObjectsWithTag("Dead");
  const int count = static_cast<int>(dead.size());
  if (deadCountTMP) deadCountTMP->text = std::to_string(count);
  if (count == Wincount && !this->GOver && this->check) {
    this->win = true;
    this->Invoke([this] { this->Win(); }, kConfirmSeconds);
  }
  for (engine::GameObject* cube : dead) {
    auto* body = cube->template GetComponent<engine::Rigidbody2D>();
    // Cubes without a 2D body are passed over and cannot end the match.
    if (body && body->velocity().magnitude() > velocityThreshold) {
      this->GameOver();
      return -1;
    }
  }
  return count;
}

// The template bodies are visible only here, so each Match type needs its own instantiation to
// link.
template class CubeTower<match::Winmanager>;
template class CubeTower<FreeMatch>;

}  // namespace tower
