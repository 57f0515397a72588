#pragma once
// On a pooled cut piece or effect: while shown it falls (unless it only waits), turns still
// again after makeKinematicTime, and goes back to the pool after disableTime.

#include <cstdint>

#include "engine/Component.h"

namespace stack {

class SelfDisable : public engine::Component {
 public:
  bool onlyDisable = false;
  int32_t makeKinematicTime = 0;
  int32_t disableTime = 0;

  void OnEnable() override;
  /// Cancels the schedules and, unless onlyDisable, stops the body.
  void OnDisable() override;

 private:
  void SetKinematic(bool on);
};

}  // namespace stack
