#pragma once
// The timer on the net-out panel: while the panel shows, it probes every 10 s and closes the
// app after the tenth probe. Hiding the panel stops it and resets the count.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Widgets.h"

namespace net {

class Netout : public engine::Component {
 public:
  static constexpr int32_t maxExecutions = 10;
  engine::Text* count = nullptr;  // shows executionCount
  int32_t executionCount = 0;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  /// Ticks every interval seconds (see the file comment) until the app closes.
  engine::Routine ExecuteRepeatedly(float interval, std::function<void()> action);
  /// One tick: marks the phone offline and probes again.
  void PerformAction();

 private:
  engine::RoutineHandle timer_;
};

}  // namespace net
