#pragma once
// Handing results of background work to the main thread.

#include <functional>

namespace engine::MainThread {
/// Queues fn to run on the main thread in phase 5 of the next frame (or of this one if phase 5
/// has not begun). Safe to call from any thread while the runtime lives.
void Post(std::function<void()> fn);
/// Adds a function called once per frame on the main thread, before queued callbacks run;
/// returns its id for RemovePump.
int AddPump(std::function<void()> pump);
void RemovePump(int id);
}  // namespace engine::MainThread
