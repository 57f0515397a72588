#pragma once
// The three-dimensional drop: a block waits kinematic at the spawn point; a press drops it
// straight down and brings the next one 0.5 s later. A block that falls below y = -5 is
// reported in the log and changes nothing else.

#include "engine/Component.h"
#include "engine/Object.h"

namespace tower {

class BlockStackingManager : public engine::Component {
 public:
  engine::Template blockPrefab;
  engine::GameObject* spawnPoint = nullptr;
  /// Downward speed of a dropped block, in m/s.
  float blockDropSpeed = 10;
  /// Read by no step.
  float stackHeightThreshold = 0.1f;
  /// The block waiting to be dropped; none during the 0.5 s after a drop.
  engine::GameObject* currentBlock = nullptr;

  /// Spawns the first block.
  void Start() override;
  /// Drops on a press; logs "Game Over" for every "Block" below y = -5.
  void Update() override;
  /// Creates a block at the spawn point, kinematic, as the one waiting.
  void SpawnBlock();
};

}  // namespace tower
