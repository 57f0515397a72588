#pragma once
// On the busy message: reveals the try-again button 15 s after the message is shown.

#include "engine/Component.h"

namespace net {

class Popstryagain : public engine::Component {
 public:
  engine::GameObject* tryagainbt = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  engine::Routine ExecuteAfterDelay(float delay, std::function<void()> action) {
    return engine::ExecuteAfterDelay(delay, std::move(action));
  }
  /// Shows the try-again button.
  void PerformAction();

 private:
  engine::RoutineHandle pending_;
};

}  // namespace net
