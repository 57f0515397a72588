#pragma once
// The runtime of one app run: every game object, the scene registry, the virtual clock, input,
// the random source, routines, timed invocations and the main-thread queue. One Runtime exists
// at a time (an app run, or a test); the static facades (Object, SceneManager, Time, Input,
// Random, MainThread) reach it through Runtime::Current().

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {

/// A system stepped with the fixed physics step (the physics world).
class FixedStepSystem {
 public:
  virtual ~FixedStepSystem() = default;
  /// Advances the simulation by dt seconds.
  virtual void Simulate(float dt) = 0;
  /// Delivers the contact callbacks buffered during the last Simulate.
  virtual void DeliverCallbacks() = 0;
  /// Called by a scene load once the old scene's objects are gone and before the new scene is
  /// built: a system left without bodies starts afresh, so that a scene plays the same whatever
  /// scenes ran before it.
  virtual void SceneCleared() {}
};

class Runtime {
 public:
  Runtime();
  /// Destroys every object (OnDisable, OnDestroy), then the services.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The live runtime, or null when none exists.
  static Runtime* Current();

  /// Runs one frame that advances the virtual clock by dt seconds (see Component.h for the
  /// order of the phases). A call from inside a frame (from a callback) is refused and logged:
  /// the frame's lists are being walked. Debug builds check the runtime's bookkeeping at the end
  /// of every frame.
  void Step(double dt);
  /// Runs frames of dt seconds until at least `seconds` of virtual time have passed.
  void Advance(double seconds, double dt = 1.0 / 60.0);

  // Scenes -------------------------------------------------------------------------------------
  /// Registers a scene builder; names are matched without regard to letter case.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  /// The registered scene names, as registered, in no particular order.
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [key, scene] : scenes_) names.push_back(scene.first);
    return names;
  }
  bool HasScene(const std::string& name) const;
  /// Asks for a scene load at the end of the current frame; an unknown name logs an error and
  /// keeps the current scene.
  void LoadScene(const std::string& name);
  /// Whether a LoadScene of this frame is still to take effect.
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  /// Loads a scene now, outside any frame (for set-up by shells and tests). sceneValues, when
  /// given, runs after the builder and before anything is awake, so it can change the values
  /// the builder set.
  void LoadSceneNow(const std::string& name, const std::function<void()>& sceneValues = {});
  /// Registered name of the loaded scene ("" before the first load).
  const std::string& activeScene() const { return activeScene_; }
  /// Called with the scene's name after each load, once its objects are awake.
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int id);

  // Objects ------------------------------------------------------------------------------------
  GameObject* NewObject(std::string name, std::unique_ptr<Transform> t, GameObject* parent);
  void Destroy(GameObject* obj, float delay);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  /// Runs a builder so that Awake/OnEnable of everything it creates run only once it returns.
  GameObject* Build(const std::function<GameObject*()>& builder);
  /// Every live root object in creation order.
  std::vector<GameObject*> Roots() const;
  /// Every live object, roots and descendants, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Routines and timed invocations (used through Component) -----------------------------------
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, RoutineHandle h);
  void StopRoutines(Component* owner);
  /// True while the routine has neither finished nor been stopped.
  bool RoutineRunning(RoutineHandle h) const;
  InvokeHandle AddInvoke(Component* owner, std::function<void()> fn, double delay, double rate);
  void CancelInvoke(Component* owner, InvokeHandle h);
  void CancelInvokes(Component* owner);

  // Component state (used through GameObject and Component) -----------------------------------
  void Register(Component* c);
  /// Brings every component under obj up to date with its active and enabled flags.
  void RefreshActivation(GameObject* obj);
  void RefreshComponent(Component* c);
  /// Marks a component inactive: OnDisable, then its routines and invocations stop.
  void Disable(Component* c);

  // Clock --------------------------------------------------------------------------------------
  struct Clock {
    double time = 0;          // game time at the start of the current frame
    double deltaTime = 0;     // game time of the current frame
    double unscaledTime = 0;  // real (virtual) time since start
    double unscaledDeltaTime = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime =
        1.0 / 3.0;  // cap of one frame's game time, so a slow frame cannot spiral
    double timeScale = 1;
    double fixedAccumulator = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
    // Bounds of the time a frame may advance the clock: Step clamps dt into them (a recorded
    // match narrows them to the steps its log allows).
    double shortestStep = 0;
    double longestStep = 1e9;
  };
  Clock& clock() { return clock_; }
  InputState& input() { return input_; }
  std::mt19937& random() { return rng_; }

  // Fixed-step systems and services ------------------------------------------------------------
  void AddFixedStepSystem(FixedStepSystem* s);
  void RemoveFixedStepSystem(FixedStepSystem* s);
  /// One instance of T per runtime, made on first use and destroyed after every object.
  template <class T>
  T& Service() {
    // Services are looked up every physics step: each type remembers the last runtime's.
    thread_local struct {
      std::uint64_t runtime = 0;
      T* service = nullptr;
    } last;
    if (last.runtime == serial_ && serial_ != 0) return *last.service;
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    last = {serial_, static_cast<T*>(slot.get())};
    return *last.service;
  }

  // Main thread --------------------------------------------------------------------------------
  /// Queues fn to run on the main thread in phase 5; safe to call from any thread.
  void Post(std::function<void()> fn);
  /// Adds a function run once per frame in phase 5, before queued callbacks.
  int AddPump(std::function<void()> pump);
  void RemovePump(int id);
  /// Runs the pumps and the queued callbacks now, outside a frame: for a shell that has stopped
  /// running frames and still waits for answers on their way.
  void DrainMainThread();

  /// Adds a function called at the start of every frame, once the frame's input state is made,
  /// with the frame's (clamped) time step and the input events that made it.
  using FrameListener = std::function<void(double dt, const std::vector<InputState::Event>&)>;
  int AddFrameListener(FrameListener listener);
  void RemoveFrameListener(int id);

  bool inEndOfFrame() const { return inEndOfFrame_; }
  /// True while a frame runs (inside Step).
  bool stepping() const { return stepping_; }
  /// Set by Application::Quit; the shell ends the run once ReadyToQuit() says so.
  bool quitRequested = false;
  /// Asked after a quit request: while it answers true the shells keep running frames, for at
  /// most kQuitGraceSeconds of unscaled clock time, so that answers on their way can still land.
  std::function<bool()> quitHold;
  static constexpr double kQuitGraceSeconds = 3.0;
  /// Whether the shell should end the run now: a quit was requested, and nothing holds it or the
  /// grace time since the request has passed.
  bool ReadyToQuit();

 private:
  struct RoutineEntry {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  struct InvokeEntry {
    std::uint64_t id;
    Component* owner;
    double due;
    double rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct PendingDestroy {
    Ref<GameObject> obj;  // may be freed meanwhile with a parent or by a scene load
    double due;
  };

  /// Calls the callback of every started, active component that overrides it (`phase` is its
  /// bit in Component::emptyPhases_).
  void RunPhase(void (Component::*callback)(), std::uint8_t phase);
  void RunStarts();
  void RunFixedSteps();
  void RunInvokes();
  void ResumeRoutines(bool endOfFrame);
  void Resume(std::size_t index);
  void ProcessDestroys();
  void FreeObject(GameObject* obj);
  /// Drops a component's routines, invocations and phase entries.
  void Forget(Component* c);
  void CompactLists();
  void DoLoadScene(const std::string& key, const std::function<void()>& sceneValues = {});
  void FlushBuilt();
  bool Skip(const Component* c) const;
  /// Debug builds: each component's routine and invocation counts match its live entries, and
  /// every component waiting for its Start is marked so.
  void CheckBookkeeping() const;
  /// Whether a scene of this name is registered; when not, logs the refusal of the load.
  bool RefuseUnknownScene(const std::string& name) const;
  /// Calls fn for every entry of a table of callbacks (a map by id) or of systems (a vector) that
  /// is there when the call starts and still there when its turn comes, so that the calls may add
  /// and remove entries.
  template <class Table, class Fn>
  static void ForEachListed(Table& table, Fn fn);
  /// Calls fn for a copy of what take gives for each entry of range, all taken before the first
  /// call; a few are copied on the stack, since the frame and each physics step come here.
  template <class Entry, class Range, class Take, class Fn>
  static void ForEachCopied(const Range& range, Take take, Fn fn);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // registration order; freed ones become null
  // Beside each entry of behaviours_: the phases it is known to have nothing for (all, once the
  // entry is freed), so that the phases skip it without touching the component, and the version
  // of emptyByType_ its type was last looked up in.
  struct PhaseSkips {
    std::uint8_t phases = 0;
    std::uint32_t typeChecked = 0;
  };
  std::vector<PhaseSkips> behaviourSkips_;
  // The phases each component type is known to have nothing for (learned from any of its
  // components, so that inactive ones are skipped too), and a version raised at each change.
  std::unordered_map<std::type_index, std::uint8_t> emptyByType_;
  std::uint32_t emptyByTypeVersion_ = 1;
  // Per phase (FixedUpdate, Update, LateUpdate), the entries of behaviours_ not known to skip it,
  // in order; remade when an entry learns a phase to skip or the list is compacted.
  std::vector<std::uint32_t> phaseCandidates_[3];
  bool candidatesStale_ = true;
  std::vector<Component*> pendingStart_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<Component*> pendingComponentDestroys_;
  std::uint64_t nextId_ = 1;
  bool freedSomething_ = false;

  std::map<std::string, std::pair<std::string, std::function<void()>>> scenes_;  // lower-case key
  std::string activeScene_;
  std::string pendingScene_;
  double quitSeenAt_ = -1;  // unscaled time at which ReadyToQuit first saw the request
  std::map<int, std::function<void(const std::string&)>> sceneLoaded_;
  int nextListenerId_ = 1;

  int buildDepth_ = 0;
  std::vector<GameObject*> built_;

  Clock clock_;
  InputState input_;
  std::mt19937 rng_{12345};
  std::vector<FixedStepSystem*> fixedSystems_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  // This runtime's number among the process's runtimes (0 once its services are going).
  std::uint64_t serial_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::map<int, std::function<void()>> pumps_;
  int nextPumpId_ = 1;
  std::map<int, FrameListener> frameListeners_;
  int nextFrameListenerId_ = 1;
  bool inEndOfFrame_ = false;
  bool stepping_ = false;  // inside Step: a nested Step is refused
  Runtime* previous_ = nullptr;
};

template <class Table, class Fn>
void Runtime::ForEachListed(Table& table, Fn fn) {
  if constexpr (requires { table.find(typename Table::key_type{}); }) {
    const auto idOf = [](const auto& entry) { return entry.first; };
    ForEachCopied<typename Table::key_type>(table, idOf, [&](const auto& key) {
      auto it = table.find(key);
      if (it != table.end()) fn(it->second);
    });
  } else {
    const auto itself = [](const auto& entry) { return entry; };
    ForEachCopied<typename Table::value_type>(table, itself, [&](const auto& entry) {
      if (std::find(table.begin(), table.end(), entry) != table.end()) fn(entry);
    });
  }
}

template <class Entry, class Range, class Take, class Fn>
void Runtime::ForEachCopied(const Range& range, Take take, Fn fn) {
  constexpr std::size_t kOnStack = 8;
  std::array<Entry, kOnStack> few{};
  std::vector<Entry> many;
  std::size_t n = 0;
  for (const auto& entry : range) {
    if (n < kOnStack) {
      few[n] = take(entry);
    } else {
      if (many.empty()) many.assign(few.begin(), few.end());
      many.push_back(take(entry));
    }
    ++n;
  }
  const Entry* copied = n <= kOnStack ? few.data() : many.data();
  for (std::size_t i = 0; i < n; ++i) fn(copied[i]);
}

}  // namespace engine
