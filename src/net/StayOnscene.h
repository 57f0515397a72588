#pragma once
// Keeps its object for the whole app run; the first instance wins.

#include "engine/Component.h"

namespace net {

class StayOnscene : public engine::Component {
 public:
  static inline StayOnscene* Instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace net
