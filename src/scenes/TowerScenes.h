#pragma once
// The tower scenes: "F1" (staked and one-diamond, run by the tower manager with its bookkeeping)
// and the free practice scene "FreeTower". Each has the ground, the tower's base, the crane with
// its swinging trolley that carries the spawn point and the ready marker, the cube to drop, the
// following camera, the landed-cube count, a back button and the result screens. The overlay
// canvas is added by the app's scene registration, as for every scene.

namespace scenes {

enum class TowerSceneKind { F1, FreeTower };

/// Builds one tower scene into the scene being loaded.
void BuildTowerScene(TowerSceneKind kind);

}  // namespace scenes
