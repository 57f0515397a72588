#pragma once
// Keeps a test's game time from running ahead of the wall clock by more than a lead: a server
// refuses a match log that plays longer than the time since its ticket.

#include <chrono>
#include <thread>

#include "engine/Runtime.h"

namespace testing_support {

class WallPace {
 public:
  explicit WallPace(double leadSeconds = 4)
      : lead_(leadSeconds),
        start_(std::chrono::steady_clock::now()),
        gameStart_(engine::Runtime::Current()->clock().unscaledTime) {}

  /// Sleeps until the game time played since construction is at most the lead ahead of the wall
  /// clock.
  void Hold() const {
    const double played = engine::Runtime::Current()->clock().unscaledTime - gameStart_;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start_;
    if (played - lead_ > wall.count())
      std::this_thread::sleep_for(std::chrono::duration<double>(played - lead_ - wall.count()));
  }

 private:
  double lead_;
  std::chrono::steady_clock::time_point start_;
  double gameStart_;
};

}  // namespace testing_support
