// Runtime: construction, the frame (its phases, fixed steps and the main-thread queue) and the
// quit. The other topics: RuntimeRoutines.cpp (routines and timed invocations),
// RuntimeObjects.cpp (objects and components), RuntimeScenes.cpp (scenes).
#include "engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// The runtime built last; each one remembers its predecessor in previous_, so nested runtimes must
// end in reverse order of construction.
Runtime* gCurrent = nullptr;
std::atomic<std::uint64_t> gRuntimes{0};

constexpr double kTimeEpsilon = Time::kEpsilon;

}  // namespace

namespace detail {
double GameTimeNow() {
  const Runtime::Clock& c = Runtime::Current()->clock();
  // Inside a fixed step the clock is fixedTime, so a wait begun in FixedUpdate is measured from
  // that step, not from the frame.
  return c.inFixedStep ? c.fixedTime : c.time;
}
double RealTimeNow() {
  return Runtime::Current()->clock().unscaledTime;
}
std::uint64_t FrameNow() {
  return Runtime::Current()->clock().frameCount;
}
bool InEndOfFrame() {
  return Runtime::Current()->inEndOfFrame();
}
}  // namespace detail

Runtime::Runtime() : serial_(++gRuntimes), previous_(gCurrent) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // Children go with their roots; free roots newest first so late objects cannot see early
  // ones already gone in their OnDestroy more often than needed.
  std::vector<GameObject*> roots = Roots();
  // gCurrent still points here while objects are freed, so their OnDestroy can reach the runtime;
  // it is restored last.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) FreeObject(*it);
  objects_.clear();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  serial_ = 0;
  services_.clear();
  gCurrent = previous_;
}

Runtime* Runtime::Current() {
  return gCurrent;
}

// Frame -----------------------------------------------------------------------------------------

bool Runtime::Skip(const Component* c) const {
  return !c || c->destroyPending_ || !c->activeAndEnabled_ || c->owner_->destroyPending_;
}

void Runtime::Step(double dt) {
  if (stepping_) {
    Debug::LogError("Runtime::Step called from inside a frame; refused");
    return;
  }
  // Also read by Input::NoteClick, which ignores clicks made while this is set.
  stepping_ = true;
  Clock& c = clock_;
  // The lower bound is never negative; longestStep must not be below it, as std::clamp requires.
  dt = std::clamp(dt, std::max(0.0, c.shortestStep), c.longestStep);
  ++c.frameCount;
  c.unscaledDeltaTime = dt;
  c.unscaledTime += dt;
  // Only game time is capped and scaled: with dt 0.5, a cap of 0.1 and timeScale 2, unscaledTime
  // gains 0.5 and time gains 0.2.
  c.deltaTime = std::min(dt, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;

  input_.BeginFrame();  // 1
  ForEachListed(frameListeners_, [&](FrameListener& l) { l(dt, input_.frameEvents); });
  RunStarts();                                            // 2
  RunFixedSteps();                                        // 3
  RunPhase(&Component::Update, Component::kUpdatePhase);  // 4
  RunInvokes();                                           // 5
  ResumeRoutines(false);
  DrainMainThread();
  RunPhase(&Component::LateUpdate, Component::kLateUpdatePhase);  // 6
  // While this is set, a new EndOfFrame wait aims at the next frame, so a routine looping on it
  // runs once per frame.
  inEndOfFrame_ = true;                                           // 7
  ResumeRoutines(true);
  inEndOfFrame_ = false;
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    // Copied and cleared before loading, so a key stored in pendingScene_ during the load survives
    // for the next frame.
    std::string key = pendingScene_;
    pendingScene_.clear();
    DoLoadScene(key);
  }
  CompactLists();
  CheckBookkeeping();
  stepping_ = false;
}

void Runtime::CheckBookkeeping() const {
#ifndef NDEBUG
  // Debug builds recount live routines and invocations per owner and compare them with the
  // counters each component keeps.
  std::map<const Component*, std::pair<int, int>> live;  // routines, invocations
  for (const RoutineEntry& e : routines_)
    if (!e.stopped) ++live[e.owner].first;
  for (const InvokeEntry& e : invokes_)
    if (!e.cancelled) ++live[e.owner].second;
  std::size_t owners = 0;
  for (const Component* c : behaviours_) {
    if (!c) continue;
    auto it = live.find(c);
    const std::pair<int, int> counts = it == live.end() ? std::pair<int, int>{} : it->second;
    // Counts the owners found among the registered components; if live holds 3 owners and only 2
    // are found, an entry has outlived its component's registration.
    owners += it != live.end();
    CORVEX_ASSERT(c->routineCount_ == counts.first, "routine count matches live routines");
    CORVEX_ASSERT(c->invokeCount_ == counts.second, "invocation count matches live invocations");
  }
  CORVEX_ASSERT(owners == live.size(), "every live routine and invocation has a live owner");
  for (const Component* c : pendingStart_)
    CORVEX_ASSERT(!c || (c->startQueued_ && !c->started_), "a queued Start has not run yet");
#endif
}

void Runtime::Advance(double seconds, double dt) {
  // The epsilon absorbs rounding: ten steps of 0.1 from zero sum to just under 1.0 and would
  // otherwise cause an eleventh. A dt that does not divide seconds overshoots: 1 second in steps
  // of 0.3 takes four.
  double end = clock_.unscaledTime + seconds - kTimeEpsilon;
  while (clock_.unscaledTime < end) Step(dt);
}

// Calls one callback on every started, enabled component that may have work in this phase. phase
// is a single bit, whose position picks the candidate list. A component whose emptyPhases_ shows
// that bit after its call is left out from then on, and the finding is shared with others of its
// type.
void Runtime::RunPhase(void (Component::*callback)(), std::uint8_t phase) {
  if (candidatesStale_) {
    for (int p = 0; p < 3; ++p) {
      phaseCandidates_[p].clear();
      for (std::uint32_t i = 0; i < behaviours_.size(); ++i)
        if (!(behaviourSkips_[i].phases & (1 << p))) phaseCandidates_[p].push_back(i);
    }
    candidatesStale_ = false;
  }
  const std::vector<std::uint32_t>& candidates = phaseCandidates_[std::countr_zero(phase)];
  // Components registered by the callbacks are appended and wait for the next phase.
  const std::size_t n = candidates.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = candidates[k];
    // The bit may have been set after the list was built, as a stale list is rebuilt only when a
    // phase begins.
    if (behaviourSkips_[i].phases & phase) continue;
    Component* c = behaviours_[i];
    if (Skip(c) || !c->started_) {
      // Lets a component that is not being called still drop out once its type is known to be
      // empty; the version limits the map lookup to once per new finding.
      if (c && behaviourSkips_[i].typeChecked != emptyByTypeVersion_) {
        behaviourSkips_[i].typeChecked = emptyByTypeVersion_;
        if (auto it = emptyByType_.find(typeid(*c)); it != emptyByType_.end()) {
          behaviourSkips_[i].phases |= it->second;
          candidatesStale_ = true;
        }
      }
      continue;
    }
    (c->*callback)();
    // The callback may have registered components: the lists grew, entry i stays where it is.
    if (const std::uint8_t learned = c->emptyPhases_ & phase; learned) {
      behaviourSkips_[i].phases |= learned;
      candidatesStale_ = true;
      std::uint8_t& known = emptyByType_[typeid(*c)];
      // Only new bits raise the version: known 001 with learned 010 becomes 011 and makes skipped
      // components check again, while a repeat changes nothing.
      if ((known & learned) != learned) {
        known |= learned;
        ++emptyByTypeVersion_;
      }
    }
  }
}

void Runtime::RunStarts() {
  std::vector<Component*> batch;
  // Swapping first means a component queued by another's Start waits for the next frame.
  batch.swap(pendingStart_);
  for (Component* c : batch) {
    if (!c) continue;
    // Cleared before the skip test, so a component disabled now can be queued again later.
    c->startQueued_ = false;
    if (c->started_ || Skip(c)) continue;
    c->started_ = true;
    c->Start();
  }
}

void Runtime::RunFixedSteps() {
  Clock& c = clock_;
  // Time left over carries to the next frame: with fixedDeltaTime 0.02, an accumulator of 0.05
  // runs two steps and keeps 0.01.
  c.fixedAccumulator += c.deltaTime;
  // The frame's game time is already capped, so at most maximumDeltaTime / fixedDeltaTime
  // steps run here.
  while (c.fixedAccumulator + kTimeEpsilon >= c.fixedDeltaTime) {
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    RunPhase(&Component::FixedUpdate, Component::kFixedUpdatePhase);
    const float dt = static_cast<float>(c.fixedDeltaTime);
    ForEachListed(fixedSystems_, [dt](FixedStepSystem* s) { s->Simulate(dt); });
    // A separate pass, so callbacks run only after all systems have simulated this step.
    ForEachListed(fixedSystems_, [](FixedStepSystem* s) { s->DeliverCallbacks(); });
    c.inFixedStep = false;
  }
  // The epsilon can admit a step slightly early and leave a tiny negative remainder.
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
}

bool Runtime::ReadyToQuit() {
  if (!quitRequested) return false;
  // Negative means no request seen yet. The grace period starts at the first poll after the
  // request and uses unscaled time, so a timeScale of 0 does not stall the quit.
  if (quitSeenAt_ < 0) quitSeenAt_ = clock_.unscaledTime;
  return !quitHold || !quitHold() || clock_.unscaledTime - quitSeenAt_ >= kQuitGraceSeconds;
}

// Main thread ----------------------------------------------------------------------------------

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

int Runtime::AddPump(std::function<void()> pump) {
  int id = nextPumpId_++;
  pumps_.emplace(id, std::move(pump));
  return id;
}

void Runtime::RemovePump(int id) {
  pumps_.erase(id);
}

int Runtime::AddFrameListener(FrameListener listener) {
  int id = nextFrameListenerId_++;
  frameListeners_.emplace(id, std::move(listener));
  return id;
}

void Runtime::RemoveFrameListener(int id) {
  frameListeners_.erase(id);
}

void Runtime::DrainMainThread() {
  ForEachListed(pumps_, [](const std::function<void()>& pump) { pump(); });
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Taken under the lock but run outside it, so a callback may call Post without deadlock; what
    // it posts runs next frame.
    batch.swap(queue_);
  }
  for (auto& fn : batch) fn();
}

void Runtime::AddFixedStepSystem(FixedStepSystem* s) {
  // Stored as a raw pointer, so the system must be removed before it is freed.
  fixedSystems_.push_back(s);
}
void Runtime::RemoveFixedStepSystem(FixedStepSystem* s) {
  std::erase(fixedSystems_, s);
}

}  // namespace engine
