/*
 * Runs a cycle of spawning, waiting and dropping. SpawnBlock sets currentBlock, a press in Update
 * releases and clears it, and a delayed call spawns the next; while the pointer is null, presses
 * do nothing.
 */
#include "games/tower/BlockStackingManager.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"

namespace tower {

namespace {
constexpr float kNextBlockSeconds = 0.5f;
constexpr float kLostBelow = -5;
}  // namespace

void BlockStackingManager::Start() {
  SpawnBlock();
}

void BlockStackingManager::SpawnBlock() {
  currentBlock = engine::Object::Instantiate(blockPrefab, spawnPoint->transform().position());
  if (auto* body = currentBlock->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

void BlockStackingManager::Update() {
  if (currentBlock && engine::Input::GetMouseButtonDown(0)) {
    if (auto* body = currentBlock->GetComponent<engine::Rigidbody>()) {
      // The body has to stop being kinematic before physics can carry it down.
      body->SetIsKinematic(false);
      body->SetVelocity({0, -blockDropSpeed, 0});
    }
    currentBlock = nullptr;
    Invoke([this] { SpawnBlock(); }, kNextBlockSeconds);
  }
  // Dropped blocks are found by tag, since no list of them is kept; one below the limit is logged
  // again every frame while it exists.
  for (engine::GameObject* block : engine::Object::FindGameObjectsWithTag("Block"))
    if (block->transform().position().y < kLostBelow) engine::Debug::Log("Game Over");
}

}  // namespace tower
