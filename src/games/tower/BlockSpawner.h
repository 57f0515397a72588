#pragma once
// Taps spawn three-dimensional blocks at the spawn point while the ready marker shows and the
// net-out panel is hidden, the marker hidden for 0.5 s after each; once as many blocks as the
// manager's Wincount exist, the spawner disables itself.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace tower {

class Winmanager;

class BlockSpawner : public engine::Component {
 public:
  engine::Template blockPrefab;
  engine::GameObject* spawnpos = nullptr;
  engine::GameObject* buildingshow = nullptr;
  Winmanager* winmanager = nullptr;
  int32_t clicks = 0;

  void Update() override;
  /// Shows the ready marker.
  void building();
};

}  // namespace tower
