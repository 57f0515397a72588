#pragma once
// The camera of the paid dunk scenes (see ClimbingCamera), keyed to the paid ball's start flag.

#include "games/dunk/ClimbingCamera.h"

namespace dunk {

class CameraFollow : public ClimbingCamera {
 public:
  /// Raised by the paid ball on a goal; cleared when the climb is done. Kept across scenes,
  /// except that a ticketed match starts without a climb left over from the one before.
  static inline bool cameraIsMove = false;

  void Awake() override;

 protected:
  bool started() const override;
  bool& climbing() const override { return cameraIsMove; }
};

}  // namespace dunk
