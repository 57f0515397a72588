#pragma once
// The way out of a staked match. Back leaves at once, unless leaving now would forfeit a stake
// the match has taken: then it asks first. While it asks, the game's input is held (the presses
// on the question are not moves), and after "keep playing" it is given back only once the
// pointer is up.

#include <functional>

#include "engine/Component.h"

namespace ui {

class LeaveGuard : public engine::Component {
 public:
  /// The question, hidden until Back needs it.
  engine::GameObject* question = nullptr;
  /// Whether leaving now forfeits a stake the match has taken.
  std::function<bool()> stakeAtRisk;
  /// Leaves the match.
  std::function<void()> leave;
  /// Holds the game's input (true) or gives it back (false).
  std::function<void(bool)> holdInput;

  /// The Back button: leaves, or shows the question and holds the input when the stake is at
  /// risk.
  void Back();
  /// The question's "keep playing": hides it; the input comes back once the pointer is up.
  void Stay();
  /// The question's "leave": leaves the match, forfeiting the stake.
  void Leave();

  /// Gives the input back after Stay, in the first frame the pointer is up.
  void Update() override;

 private:
  bool resume_ = false;
};

}  // namespace ui
