/*
 * Forwards enabling, routines and timed calls to the current runtime, passing the component along
 * as their owner. Empty handles are dropped here and do not reach the runtime.
 */
#include "engine/Component.h"

#include "engine/Runtime.h"

namespace engine {

void Component::SetEnabled(bool on) {
  // Setting the same value again stops here, so no refresh is asked for.
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored first because the refresh receives only the component, not the new value.
  Runtime::Current()->RefreshComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Runtime::Current()->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) Runtime::Current()->StopRoutine(this, handle);
}

bool Component::IsRunning(RoutineHandle handle) const {
  return handle && Runtime::Current()->RoutineRunning(handle);
}

void Component::StopAllCoroutines() {
  Runtime::Current()->StopRoutines(this);
}

InvokeHandle Component::Invoke(std::function<void()> fn, float delay) {
  // A rate of -1 stands for a single call without repeats.
  return Runtime::Current()->AddInvoke(this, std::move(fn), delay, -1);
}

InvokeHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return Runtime::Current()->AddInvoke(this, std::move(fn), delay, rate);
}

void Component::CancelInvoke(InvokeHandle handle) {
  if (handle) Runtime::Current()->CancelInvoke(this, handle);
}

void Component::CancelInvoke() {
  Runtime::Current()->CancelInvokes(this);
}

}  // namespace engine
