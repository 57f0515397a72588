#pragma once
// The score keeper of the free dunk scene: counts nets and shows the win through the scene's
// FreeDunk when the target is reached. It has no target label.

#include "games/dunk/GoalCounter.h"

namespace dunk {

class FreeDunk;

class Dunkscore : public GoalCounter {
 public:
  FreeDunk* gameManager = nullptr;
  /// The score keeper of the loaded free dunk scene, or null.
  static inline Dunkscore* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

 protected:
  void TargetReached() override;
};

}  // namespace dunk
