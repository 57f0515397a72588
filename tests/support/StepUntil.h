#pragma once
// Steps a runtime on its virtual clock while a test waits for something real (an answer from a
// server process).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Runtime.h"

namespace testing_support {

/// Runs frames of 1/60 s of virtual time until pred holds; false after `limit` of real time.
inline bool StepUntil(engine::Runtime& rt, const std::function<bool()>& pred,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    rt.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace testing_support
