#pragma once
// The way out of a paid dunk match. Back leaves at once, unless leaving now would forfeit a
// stake the match has taken: then it asks first. While it asks the ball ignores the pointer (the
// presses on the question are not throws), and after "keep playing" it listens again only once
// the pointer is up.

#include <functional>

#include "engine/Component.h"

namespace dunk {

class SlingshotBall;

class DunkLeave : public engine::Component {
 public:
  /// The question, hidden until Back needs it.
  engine::GameObject* question = nullptr;
  /// The ball, whose slingshot stops listening while the question shows.
  engine::GameObject* ballObject = nullptr;
  /// Whether leaving now forfeits a stake the match has taken.
  std::function<bool()> stakeAtRisk;
  /// Leaves the match.
  std::function<void()> leave;

  /// The Back button: leaves, or shows the question when the stake is at risk.
  void Back();
  /// The question's "keep playing": hides it; the ball listens again once the pointer is up.
  void Stay();
  /// The question's "leave": leaves the match, forfeiting the stake.
  void Leave();

  /// Gives the ball the pointer back after Stay, in the first frame the pointer is up.
  void Update() override;

 private:
  SlingshotBall* Ball() const;
  bool resume_ = false;
};

}  // namespace dunk
