#include "engine/Runtime.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {

Runtime* gCurrent = nullptr;

// Clock comparisons tolerate the rounding of summed frame times, so that a wait of 1.0 s in
// frames of 0.02 s ends in frame 50 and not 51.
constexpr double kTimeEpsilon = 1e-6;

std::string Lower(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an exception");
  }
}

Routine ExecuteAfterDelay(float seconds, std::function<void()> action) {
  co_await WaitForSeconds{seconds};
  if (action) action();
}

namespace detail {
double GameTimeNow() {
  const Runtime::Clock& c = Runtime::Current()->clock();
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

Runtime::Runtime() : previous_(gCurrent) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // Children go with their roots; free roots newest first so late objects cannot see early
  // ones already gone in their OnDestroy more often than needed.
  std::vector<GameObject*> roots = Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) FreeObject(*it);
  objects_.clear();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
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
  if (dt < 0) dt = 0;
  Clock& c = clock_;
  ++c.frameCount;
  c.unscaledDeltaTime = dt;
  c.unscaledTime += dt;
  c.deltaTime = std::min(dt, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;

  input_.BeginFrame();           // 1
  RunStarts();                   // 2
  RunFixedSteps();               // 3
  RunPhase(&Component::Update);  // 4
  RunInvokes();                  // 5
  ResumeRoutines(false);
  DrainMainThread();
  RunPhase(&Component::LateUpdate);  // 6
  inEndOfFrame_ = true;              // 7
  ResumeRoutines(true);
  inEndOfFrame_ = false;
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    std::string key = pendingScene_;
    pendingScene_.clear();
    DoLoadScene(key);
  }
  CompactLists();
}

void Runtime::Advance(double seconds, double dt) {
  double end = clock_.unscaledTime + seconds - kTimeEpsilon;
  while (clock_.unscaledTime < end) Step(dt);
}

void Runtime::RunPhase(void (Component::*callback)()) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (Skip(c) || !c->started_) continue;
    (c->*callback)();
  }
}

void Runtime::RunStarts() {
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  for (Component* c : batch) {
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || Skip(c)) continue;
    c->started_ = true;
    c->Start();
  }
}

void Runtime::RunFixedSteps() {
  Clock& c = clock_;
  c.fixedAccumulator += c.deltaTime;
  // The frame's game time is already capped, so at most maximumDeltaTime / fixedDeltaTime
  // steps run here.
  while (c.fixedAccumulator + kTimeEpsilon >= c.fixedDeltaTime) {
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    RunPhase(&Component::FixedUpdate);
    for (FixedStepSystem* s : std::vector<FixedStepSystem*>(fixedSystems_))
      s->Simulate(static_cast<float>(c.fixedDeltaTime));
    for (FixedStepSystem* s : std::vector<FixedStepSystem*>(fixedSystems_)) s->DeliverCallbacks();
    c.inFixedStep = false;
  }
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
}

// Timed invocations ----------------------------------------------------------------------------

InvokeHandle Runtime::AddInvoke(Component* owner, std::function<void()> fn, double delay,
                                double rate) {
  if (!owner->activeAndEnabled_ || owner->destroyPending_) {
    Debug::LogWarning("Invoke ignored: the component is not active and enabled");
    return {};
  }
  InvokeEntry e{nextId_++, owner, detail::GameTimeNow() + std::max(0.0, delay), rate,
                std::move(fn)};
  invokes_.push_back(std::move(e));
  ++owner->invokeCount_;
  return {invokes_.back().id};
}

void Runtime::CancelInvoke(Component* owner, InvokeHandle h) {
  for (auto& e : invokes_) {
    if (e.id == h.id && e.owner == owner && !e.cancelled) {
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
    if (e.cancelled || Skip(e.owner)) continue;
    std::function<void()> fn = e.fn;
    if (e.rate < 0) {
      e.cancelled = true;
      --e.owner->invokeCount_;
    } else {
      e.due += std::max(e.rate, 1e-4);
    }
    fn();
  }
}

// Routines -------------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner->activeAndEnabled_ || owner->destroyPending_) {
    h.destroy();
    Debug::LogWarning("Coroutine not started: the component is not active and enabled");
    return {};
  }
  routines_.push_back({nextId_++, owner, h});
  ++owner->routineCount_;
  std::uint64_t id = routines_.back().id;
  Resume(routines_.size() - 1);
  return {id};
}

void Runtime::Resume(std::size_t index) {
  // Entries are only appended during a frame (CompactLists removes them at its end), so the
  // index stays valid while the body starts other routines.
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.promise().wait = {};
  h.resume();
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (e.stopped || h.done()) {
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
  const std::size_t n = routines_.size();
  const double now = clock_.time + kTimeEpsilon;
  const double real = clock_.unscaledTime + kTimeEpsilon;
  const std::uint64_t frame = clock_.frameCount;
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.running || !e.handle) continue;
    const RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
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
          ready = w.frame <= frame && w.predicate();
          break;
        default:
          break;
      }
    }
    if (ready && !Skip(e.owner)) Resume(i);
  }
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

void Runtime::DrainMainThread() {
  std::vector<int> ids;
  for (auto& [id, _] : pumps_) ids.push_back(id);
  for (int id : ids) {
    auto it = pumps_.find(id);
    if (it != pumps_.end()) it->second();
  }
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    batch.swap(queue_);
  }
  for (auto& fn : batch) fn();
}

// Objects --------------------------------------------------------------------------------------

GameObject* Runtime::NewObject(std::string name, std::unique_ptr<Transform> t, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr)));
  GameObject* obj = objects_.back().get();
  obj->transform_ = t ? std::move(t) : std::make_unique<Transform>(obj);
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
  }
  if (buildDepth_ > 0) built_.push_back(obj);
  return obj;
}

GameObject* Runtime::Build(const std::function<GameObject*()>& builder) {
  ++buildDepth_;
  GameObject* root = nullptr;
  try {
    root = builder();
  } catch (...) {
    --buildDepth_;
    throw;
  }
  if (--buildDepth_ == 0) FlushBuilt();
  return root;
}

void Runtime::FlushBuilt() {
  std::vector<GameObject*> batch;
  batch.swap(built_);
  std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
  for (auto& r : refs)
    if (GameObject* o = r.get())
      for (std::size_t i = 0; i < o->components_.size(); ++i)
        RefreshComponent(o->components_[i].get());
}

void Runtime::Register(Component* c) {
  behaviours_.push_back(c);
  if (buildDepth_ == 0) RefreshComponent(c);
}

void Runtime::RefreshComponent(Component* c) {
  if (c->destroyPending_) return;
  GameObject* o = c->owner_;
  bool active = o->activeInHierarchy();
  if (!active) {
    if (c->activeAndEnabled_) Disable(c);
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyPending_ || !o->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->activeAndEnabled_) {
    c->activeAndEnabled_ = true;
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
    c->OnEnable();
  } else if (!c->enabled_ && c->activeAndEnabled_) {
    Disable(c);
  }
}

void Runtime::Disable(Component* c) {
  c->activeAndEnabled_ = false;
  // OnDisable still sees the component's routines; they stop right after it.
  c->OnDisable();
  StopRoutines(c);
  CancelInvokes(c);
}

void Runtime::RefreshActivation(GameObject* obj) {
  if (buildDepth_ > 0) return;  // the build's flush brings everything up to date
  Ref<GameObject> ref(obj);
  for (std::size_t i = 0; ref && i < obj->components_.size(); ++i)
    RefreshComponent(obj->components_[i].get());
  std::vector<Ref<GameObject>> kids(obj->children_.begin(), obj->children_.end());
  for (auto& k : kids)
    if (k && k->activeSelf_) RefreshActivation(k.get());
}

void Runtime::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    pendingDestroys_.push_back({obj, detail::GameTimeNow() + delay});
    return;
  }
  obj->destroyPending_ = true;
  pendingDestroys_.push_back({obj, 0});
}

void Runtime::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingComponentDestroys_.push_back(c);
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->root()->survivesLoad_ = true;
}

std::vector<GameObject*> Runtime::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->parent_) out.push_back(o.get());
  return out;
}

void Runtime::ProcessDestroys() {
  const double now = clock_.time + kTimeEpsilon;
  std::vector<Ref<GameObject>> due;
  std::vector<PendingDestroy> later;
  for (auto& p : pendingDestroys_) {
    if (!p.obj) continue;
    // A delayed destroy that came due is marked now and freed below with the rest.
    if (p.due > 0 && p.due <= now) p.obj->destroyPending_ = true;
    if (p.obj->destroyPending_)
      due.push_back(p.obj);
    else
      later.push_back(p);
  }
  pendingDestroys_ = std::move(later);
  for (auto& r : due)
    if (r) FreeObject(r.get());

  std::vector<Component*> comps;
  comps.swap(pendingComponentDestroys_);
  for (Component* c : comps) {
    GameObject* o = c->owner_;
    if (c->activeAndEnabled_) {
      c->activeAndEnabled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    Forget(c);
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
  }
}

void Runtime::Forget(Component* c) {
  StopRoutines(c);
  CancelInvokes(c);
  std::replace(behaviours_.begin(), behaviours_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  freedSomething_ = true;
}

void Runtime::FreeObject(GameObject* obj) {
  // Depth first: children are told before their parent.
  std::vector<GameObject*> kids = obj->children_;
  for (GameObject* k : kids) FreeObject(k);
  obj->destroyPending_ = true;
  for (auto& up : obj->components_) {
    Component* c = up.get();
    if (c->activeAndEnabled_) {
      c->activeAndEnabled_ = false;
      c->OnDisable();
    }
  }
  for (auto& up : obj->components_) {
    Component* c = up.get();
    if (c->awoken_ && !c->destroyPending_) c->OnDestroy();
    c->destroyPending_ = true;
    Forget(c);
    std::erase(pendingComponentDestroys_, c);
  }
  if (obj->parent_) std::erase(obj->parent_->children_, obj);
  for (auto& o : objects_) {
    if (o.get() == obj) {
      o.reset();
      break;
    }
  }
}

void Runtime::CompactLists() {
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  if (!freedSomething_) return;
  freedSomething_ = false;
  std::erase(behaviours_, nullptr);
  std::erase(pendingStart_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

// Scenes ---------------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_[Lower(name)] = {name, std::move(builder)};
}

bool Runtime::HasScene(const std::string& name) const {
  return scenes_.count(Lower(name)) > 0;
}

void Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' is not registered; staying in '" + activeScene_ + "'");
    return;
  }
  pendingScene_ = Lower(name);
}

void Runtime::LoadSceneNow(const std::string& name, const std::function<void()>& sceneValues) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' is not registered; staying in '" + activeScene_ + "'");
    return;
  }
  DoLoadScene(Lower(name), sceneValues);
  CompactLists();
}

void Runtime::DoLoadScene(const std::string& key, const std::function<void()>& sceneValues) {
  for (GameObject* root : Roots())
    if (!root->survivesLoad_) FreeObject(root);
  // A plain reference, not a structured binding: clang before 16 cannot capture those.
  auto& scene = scenes_.at(key);
  activeScene_ = scene.first;
  Build([&]() -> GameObject* {
    scene.second();
    if (sceneValues) sceneValues();
    return nullptr;
  });
  std::vector<int> ids;
  for (auto& [id, _] : sceneLoaded_) ids.push_back(id);
  for (int id : ids) {
    auto it = sceneLoaded_.find(id);
    if (it != sceneLoaded_.end()) it->second(scene.first);
  }
}

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  int id = nextListenerId_++;
  sceneLoaded_.emplace(id, std::move(listener));
  return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
  sceneLoaded_.erase(id);
}

void Runtime::AddFixedStepSystem(FixedStepSystem* s) {
  fixedSystems_.push_back(s);
}
void Runtime::RemoveFixedStepSystem(FixedStepSystem* s) {
  std::erase(fixedSystems_, s);
}

}  // namespace engine
