#pragma once
// Components: the behaviour of game objects. The runtime calls their callbacks in the frame
// order below; a component overrides the ones it needs.
//
// Frame order (one call of Runtime::Step):
//   1. input state for the frame;
//   2. Start of every component that became active and enabled since the last frame;
//   3. fixed steps as the accumulated time allows: FixedUpdate of every component, one physics
//      step, then the contact callbacks (OnCollisionEnter2D, OnTriggerEnter2D) of that step;
//   4. Update;
//   5. due timed invocations, resumed routines, main-thread callbacks;
//   6. LateUpdate;
//   7. end-of-frame routines, deferred destroys, a pending scene load.
// Each phase visits the components that existed when the phase began; a component marked for
// destruction, disabled, or on an inactive object is skipped.
//
// Routines and timed invocations are owned by the component that started them: disabling the
// component, deactivating its object or destroying either stops them, so none ever runs on a
// dead or inactive object.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

struct Collision2D;
class Collider2D;

/// Identifies a started routine; an empty handle (id 0) refers to none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// Identifies a timed invocation.
struct InvokeHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame callbacks a component does not override are found at their first call and not
  // called again (calling them would do nothing).
  virtual void FixedUpdate() { emptyPhases_ |= kFixedUpdatePhase; }
  virtual void Update() { emptyPhases_ |= kUpdatePhase; }
  virtual void LateUpdate() { emptyPhases_ |= kLateUpdatePhase; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// A solid contact began in the last physics step; delivered after the step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  /// A trigger overlap began in the last physics step; delivered after the step.
  virtual void OnTriggerEnter2D(Collider2D*) {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform(); }

  bool enabled() const { return enabled_; }
  /// Enables or disables the component; OnEnable/OnDisable run at once if its object is active.
  void SetEnabled(bool on);
  /// Enabled, awake and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  /// Runs the routine at once up to its first wait and returns its handle. On a component that
  /// is not active and enabled nothing runs: a warning is logged and an empty handle returned.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops a routine of this component; a finished, stopped or empty handle is ignored.
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning(RoutineHandle handle) const;

  /// Calls fn once after delay seconds of game time. On an inactive component a warning is
  /// logged and nothing is scheduled.
  InvokeHandle Invoke(std::function<void()> fn, float delay);
  /// Calls fn after delay seconds and then every rate seconds until cancelled.
  InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  /// Cancels one timed invocation of this component; an unknown or finished one is ignored.
  void CancelInvoke(InvokeHandle handle);
  /// Cancels every timed invocation of this component.
  void CancelInvoke();
  bool IsInvoking() const { return invokeCount_ > 0; }

  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool destroyPending_ = false;
  bool startQueued_ = false;
  static constexpr std::uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;
  std::uint8_t emptyPhases_ = 0;
  int routineCount_ = 0;
  int invokeCount_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
