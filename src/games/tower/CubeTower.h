#pragma once
// The drop and the judging that the staked tower manager (Winmanager) and its free twin
// (Freetower) share. Match supplies the match state and its ends: the fields clicks, GOver,
// win, check, canclick and crane, and the operations Win() and GameOver().
//
// Drop, every frame: while the ready marker shows, a drop is allowed; once Wincount cubes
// exist the crane is hidden and no more are allowed; a press of the primary pointer, unless the
// busy message holds play (replay/PlayHold.h) or the match has ended, spawns a cube at the spawn
// point and hides the marker for 0.5 s. Judging, every frame after the drop: the landed ("Dead")
// cubes are counted and shown; Wincount of them schedules Win() 2 s later; any landed cube that
// still has a 2D body and moves faster than velocityThreshold calls GameOver().

#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Text;
}

namespace tower {

class Towercamera;
class CraneMove;

/// What a cube reports to: the list of landed-on cubes that keep their physics.
class CubeCatcher {
 public:
  virtual ~CubeCatcher() = default;
  /// Ignores obj unless it is tagged "Dead"; otherwise lists it and freezes the oldest listed
  /// cube once more than MaxObjects are listed.
  virtual void AddObject(engine::GameObject* obj) = 0;
};

template <class Match>
class CubeTower : public Match, public CubeCatcher {
 public:
  /// Landed-on cubes that still have physics, oldest first.
  std::vector<engine::GameObject*> deadObjects;
  /// How many of them keep their physics.
  int32_t MaxObjects = 6;
  /// The cube to drop.
  engine::Template blockPrefab;
  /// The cube dropped last.
  engine::GameObject* currentBlock = nullptr;
  /// A dropped cube is created where this is.
  engine::GameObject* spawnpos = nullptr;
  /// The ready marker: while it shows, a tap may drop.
  engine::GameObject* buildingshow = nullptr;
  /// Pointed at each new cube.
  Towercamera* camlerp = nullptr;
  /// A drop is allowed.
  bool readyclick = false;
  /// Speed above which a landed cube counts as moved, in m/s.
  float velocityThreshold = 0;
  /// Shows the number of landed cubes.
  engine::Text* deadCountTMP = nullptr;
  /// Cubes to land for a win; also how many may be dropped, the first one included.
  int32_t Wincount = 0;
  /// Follows each new cube.
  CraneMove* craneMove = nullptr;

  /// Creates a copy of blockPrefab at the spawn point, counts it as a drop and points the camera
  /// and the crane at it.
  void SpawnNewBlock();
  /// Shows the ready marker.
  void building();
  void AddObject(engine::GameObject* obj) override;

 protected:
  /// The drop step of the frame.
  void DropStep();
  /// Counts and shows the landed cubes, schedules the win and tests their motion. Answers the
  /// count, or -1 when a moving cube ended the match this frame.
  int JudgeStep();
};

}  // namespace tower
