/*
 * Runs one repeating routine per showing of the panel; each tick hands a probe to the watch.
 */
#include "net/Netout.h"

#include <string>

#include "engine/Time.h"
#include "net/Connectiontry.h"

namespace net {

void Netout::OnEnable() {
  if (Connectiontry::instance) Connectiontry::instance->justone = true;
  timer_ = StartCoroutine(ExecuteRepeatedly(10.0f, [this] { PerformAction(); }));
}

void Netout::Update() {
  if (count) count->text = std::to_string(executionCount);
}

void Netout::OnDisable() {
  // After the tenth tick the routine has ended by itself, so the count stays at 10 and a later
  // OnEnable quits at once.
  if (IsRunning(timer_)) {
    StopCoroutine(timer_);
    timer_ = {};
    executionCount = 0;
  }
}

engine::Routine Netout::ExecuteRepeatedly(float interval, std::function<void()> action) {
  if (executionCount >= maxExecutions) {
    engine::Application::Quit();
    co_return;
  }
  // The first tick comes after a full interval: at 10 s the ticks fall at 10, 20 and so on to 100
  // s.
  co_await engine::WaitForSeconds{interval};
  for (;;) {
    action();
    ++executionCount;
    if (executionCount >= maxExecutions) {
      engine::Application::Quit();
      co_return;
    }
    co_await engine::WaitForSeconds{interval};
  }
}

void Netout::PerformAction() {
  Connectiontry* watch = Connectiontry::instance;
  if (!watch) return;
  watch->SetIsConnected(false);
  watch->StartCoroutine(watch->CheckConnectionWithRetry());
}

}  // namespace net
