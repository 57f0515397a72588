#pragma once
// The camera of the free dunk scene (see ClimbingCamera), keyed to the free ball's start flag.

#include "games/dunk/ClimbingCamera.h"

namespace dunk {

class Dunkfreecamera : public ClimbingCamera {
 public:
  /// Raised by the free ball on a goal; cleared when the climb is done. Kept across scenes.
  static inline bool cameraIsMove = false;

 protected:
  bool started() const override;
  bool& climbing() const override { return cameraIsMove; }
};

}  // namespace dunk
