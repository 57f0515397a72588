#pragma once
// The free tower ("FreeTower"): the staked tower's drop and judging without stake, tuning,
// level steps or server writes; its result screen tells the win or the loss.

#include <cstdint>

#include "engine/Component.h"
#include "games/tower/CubeTower.h"

namespace tower {

/// The free match's state and its two ends.
class FreeMatch : public engine::Component {
 public:
  /// Cubes dropped so far.
  int32_t clicks = 0;
  /// The match is lost.
  bool GOver = false;
  /// A win is pending its confirmation.
  bool win = false;
  /// The match is still open.
  bool check = true;
  /// Read by no step.
  bool onece = true;
  engine::GameObject* winlogo = nullptr;
  engine::GameObject* looslogo = nullptr;
  /// Read by no step.
  bool justone = true;
  /// The result screen.
  engine::GameObject* DioamondEndscen = nullptr;
  /// The crane, hidden when the match ends.
  engine::GameObject* crane = nullptr;
  /// Drops are enabled.
  bool canclick = true;

  /// An open match is lost: the crane goes and the result screen shows the loss.
  void GameOver();
  /// The confirmed win: only while win is set and the match is not lost, the result screen
  /// shows the win and the match closes.
  void Win();
  /// Loads "Mainscen".
  void Gotomainscene();
};

class Freetower : public CubeTower<FreeMatch> {
 public:
  /// MaxObjects is 3.
  void Awake() override;
  /// Spawns the first cube and keeps the screen awake.
  void Start() override;
  /// The drop, then the judging.
  void Update() override;
};

}  // namespace tower
