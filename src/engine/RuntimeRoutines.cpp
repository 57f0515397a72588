// Runtime: resumable routines and timed invocations. (Runtime.cpp holds the frame;
// RuntimeRoutines.cpp, RuntimeObjects.cpp and RuntimeScenes.cpp the other topics.)
#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = Time::kEpsilon;
// A repeating invocation with a rate of 0 would be due again at once and never let the frame end.
constexpr double kMinRepeatSeconds = 1e-4;

}  // namespace

// Rethrows to learn the exception's type and logs it. The routine then counts as done, so Resume
// frees it and the frame goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an exception");
  }
}

// Both parameters are taken by value and so live in the coroutine's own frame, after the caller
// has returned.
Routine ExecuteAfterDelay(float seconds, std::function<void()> action) {
  co_await WaitForSeconds{seconds};
  if (action) action();
}

// Timed invocations ----------------------------------------------------------------------------

InvokeHandle Runtime::AddInvoke(Component* owner, std::function<void()> fn, double delay,
                                double rate) {
  // This flag is set between Awake and OnEnable, so a first call from OnEnable is accepted and one
  // from Awake is refused.
  if (!owner->activeAndEnabled_ || owner->destroyPending_) {
    Debug::LogWarning("Invoke ignored: the component is not active and enabled");
    return {};
  }
  // A negative delay counts as 0. A negative rate marks a call that runs once.
  InvokeEntry e{nextId_++, owner, detail::GameTimeNow() + std::max(0.0, delay), rate,
                std::move(fn)};
  invokes_.push_back(std::move(e));
  // Counts the owner's entries not yet cancelled, which lets CancelInvokes return without a search
  // when there are none.
  ++owner->invokeCount_;
  return {invokes_.back().id};
}

void Runtime::CancelInvoke(Component* owner, InvokeHandle h) {
  for (auto& e : invokes_) {
    if (e.id == h.id && e.owner == owner && !e.cancelled) {
      // Only marked, as RunInvokes may be walking the list by index.
      e.cancelled = true;
      --owner->invokeCount_;
    }
  }
}

void Runtime::CancelInvokes(Component* owner) {
  if (owner->invokeCount_ == 0) return;
  for (auto& e : invokes_) {
    if (e.owner == owner && !e.cancelled) {
      e.cancelled = true;
      --owner->invokeCount_;
    }
  }
}

// Picks the due entries first, then runs them by due time, ties in the order they were added. An
// invocation added by one of these calls waits for a later pass, even with a delay of 0.
void Runtime::RunInvokes() {
  const double now = clock_.time + kTimeEpsilon;
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(),
                   [&](std::size_t a, std::size_t b) { return invokes_[a].due < invokes_[b].due; });
  // Entries are only appended during a frame, so the indices stay valid while the calls run.
  for (std::size_t i : due) {
    InvokeEntry& e = invokes_[i];
    // Checked again here because an earlier call in this pass may have cancelled the entry.
    if (e.cancelled || Skip(e.owner)) continue;
    // The call may append to invokes_ and move its entries, so the function is copied and e is not
    // touched after fn().
    std::function<void()> fn = e.fn;
    if (e.rate < 0) {
      // Retired before the call, so a cancel from inside fn does not lower the count twice.
      e.cancelled = true;
      --e.owner->invokeCount_;
    } else {
      // Counted from the previous due time, not from now, so lateness does not add up: due at 1.0
      // with rate 0.5 and run at 1.02, it is next due at 1.5.
      e.due += std::max(e.rate, kMinRepeatSeconds);
    }
    fn();
  }
}

// Routines -------------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner->activeAndEnabled_ || owner->destroyPending_) {
    // Release gave up ownership, so a refused coroutine has to be destroyed here.
    h.destroy();
    Debug::LogWarning("Coroutine not started: the component is not active and enabled");
    return {};
  }
  routines_.push_back({nextId_++, owner, h});
  ++owner->routineCount_;
  // Read before Resume, since the body may start routines and the last entry is then another one.
  std::uint64_t id = routines_.back().id;
  Resume(routines_.size() - 1);
  return {id};
}

void Runtime::Resume(std::size_t index) {
  // Entries are only appended during a frame (CompactLists removes them at its end), so the
  // index stays valid while the body starts other routines.
  Routine::Handle h = routines_[index].handle;
  // Keeps StopRoutine from destroying a coroutine that is executing, and ResumeRoutines from
  // entering it twice.
  routines_[index].running = true;
  h.promise().wait = {};
  h.resume();
  // Looked up only now, because the list may have been reallocated during resume.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (e.stopped || h.done()) {
    // StopRoutine has already lowered the count for a stopped routine, whose owner may be gone by
    // now.
    if (!e.stopped) --e.owner->routineCount_;
    e.stopped = true;
    h.destroy();
    e.handle = nullptr;
  }
}

void Runtime::StopRoutine(Component* owner, RoutineHandle rh) {
  for (auto& e : routines_) {
    if (e.id != rh.id || e.owner != owner || e.stopped) continue;
    e.stopped = true;
    --owner->routineCount_;
    // A routine that stops itself is freed when it next suspends (see Resume).
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = nullptr;
    }
  }
}

bool Runtime::RoutineRunning(RoutineHandle h) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const RoutineEntry& e) { return e.id == h.id && !e.stopped; });
}

void Runtime::StopRoutines(Component* owner) {
  if (owner->routineCount_ == 0) return;
  for (auto& e : routines_)
    if (e.owner == owner && !e.stopped) StopRoutine(owner, {e.id});
}

void Runtime::ResumeRoutines(bool endOfFrame) {
  // Routines started during this pass have already run to their first wait and are left for the
  // next pass.
  const std::size_t n = routines_.size();
  // The tolerance absorbs rounding: a wait until 1.0 is ready at a clock of 0.9999999.
  const double now = clock_.time + kTimeEpsilon;
  const double real = clock_.unscaledTime + kTimeEpsilon;
  const std::uint64_t frame = clock_.frameCount;
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.running || !e.handle) continue;
    const RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      // EndOfFrame waits are answered in this pass alone; the other kinds are answered only in the
      // ordinary one.
      ready = w.kind == RoutineWait::Kind::EndOfFrame && w.frame <= frame;
    } else {
      switch (w.kind) {
        case RoutineWait::Kind::GameTime:
          ready = w.until <= now;
          break;
        case RoutineWait::Kind::RealTime:
          ready = w.until <= real;
          break;
        case RoutineWait::Kind::Frame:
          ready = w.frame <= frame;
          break;
        case RoutineWait::Kind::Until:
          // The frame is tested first, so the predicate is not called before its frame.
          ready = w.frame <= frame && w.predicate();
          break;
        default:
          break;
      }
    }
    if (ready && !Skip(e.owner)) Resume(i);
  }
}

}  // namespace engine
