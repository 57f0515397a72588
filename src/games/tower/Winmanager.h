#pragma once
// The tower manager of the staked and one-diamond scene "F1": the match bookkeeping of
// match::Winmanager with the drop and judging of the cubes. At start it tunes how many landed
// cubes stay loose (MaxObjects) and how much each crane speed-up adds, from the stake, the
// player's net result, the server's situation value and the account marker, then spawns the
// first cube; no tuning goes past kMostLoose and kMostSpeedup. During the match it speeds the crane up, or loosens one more cube, as the landed
// count passes the five levels.

#include <cstdint>

#include "games/tower/CubeTower.h"
#include "match/Winmanager.h"

namespace tower {

class FixedUpdateAnimation;
class ObjectManager;

class Winmanager : public CubeTower<match::Winmanager> {
 public:
  /// The loosest start (MaxObjects) and the biggest crane speed-up any tuning gives: past them
  /// a player who watches the trolley and taps within about 20 ms loses more matches than they
  /// win (bench/tower_tuning.cpp), so the table's stricter cells stop here.
  static constexpr int32_t kMostLoose = 4;
  static constexpr float kMostSpeedup = 0.4f;

  /// No step reads it.
  ObjectManager* objmanager = nullptr;
  /// The crane's animation speed, raised at the level steps.
  FixedUpdateAnimation* fixedUpdateAnimation = nullptr;
  /// Landed counts at which the match gets harder; they must differ by at least 2, since a
  /// level one above another would be re-armed and fire again every frame.
  int32_t level1 = 0, level2 = 0, level3 = 0, level4 = 0, level5 = 0;
  /// The next level step may fire.
  bool justone = true;
  /// The match prize; no step reads it.
  int32_t target = 0;

  /// Books the start, tunes, spawns the first cube.
  void Start() override;
  /// The drop, the result screen's write, the judging and the level steps.
  void Update() override;

 private:
  void Tune();
  void LevelSteps(int count);
};

}  // namespace tower
