#pragma once
// Resumable routines: C++20 coroutines run by the frame loop.
//
//   engine::Routine Blink(int times) {            // parameters by value, never a capturing lambda
//     for (int i = 0; i < times; ++i) {
//       co_await engine::WaitForSeconds{0.5f};
//       ...
//     }
//   }
//   StartCoroutine(Blink(3));
//
// A routine runs at once up to its first wait when started; waits end in phase 5 of the frame
// order (WaitForSeconds, NextFrame, WaitUntil) or in phase 7 (EndOfFrame).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, Frame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;         // GameTime / RealTime: resume once the clock reaches this
  std::uint64_t frame = 0;  // Frame / Until: resume no earlier than this frame
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    /// An exception escaping a routine is logged as an error and ends that routine.
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine over to its new owner (the runtime).
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
/// Game-time / real-time clock and frame number seen by the waits.
double GameTimeNow();
double RealTimeNow();
std::uint64_t FrameNow();
/// True while the runtime is running end-of-frame routines (phase 7).
bool InEndOfFrame();
}  // namespace detail

/// Waits this many seconds of game time (scaled by Time::timeScale).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::GameTime, detail::GameTimeNow() + seconds, 0, {}};
  }
  void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealTime, detail::RealTimeNow() + seconds, 0, {}};
  }
  void await_resume() const noexcept {}
};

/// Waits until phase 5 of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, detail::FrameNow() + 1, {}};
  }
  void await_resume() const noexcept {}
};

/// Waits until the end of this frame (phase 7), or of the next one when already there.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    std::uint64_t f = detail::FrameNow() + (detail::InEndOfFrame() ? 1 : 0);
    h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, f, {}};
  }
  void await_resume() const noexcept {}
};

/// Goes on at once if the predicate holds; otherwise checks it in phase 5 of every later frame.
///
/// The predicate must be trivially copyable (capture pointers and numbers, not shared_ptr or
/// strings) and small: GCC 12 may destroy the temporaries of a co_await expression twice, so
/// this awaiter and what it holds have no destructor to run. To wait on shared state, capture a
/// raw pointer to it and keep the owner alive elsewhere (a local of the routine does).
struct WaitUntil {
  template <class F>
  requires std::is_trivially_copyable_v<F> &&(sizeof(F) <= 32) &&
      std::is_invocable_r_v<bool, const F&> WaitUntil(
          F f) {  // NOLINT: built from a lambda at the co_await
    std::memcpy(storage_, &f, sizeof(F));
    call_ = [](const void* p) { return (*static_cast<const F*>(p))(); };
  }
  bool await_ready() const { return call_(storage_); }
  void await_suspend(Routine::Handle h) const {
    struct Copy {
      alignas(std::max_align_t) unsigned char bytes[32];
      bool (*call)(const void*);
      bool operator()() const { return call(bytes); }
    } copy;
    std::memcpy(copy.bytes, storage_, sizeof storage_);
    copy.call = call_;
    h.promise().wait = {RoutineWait::Kind::Until, 0, detail::FrameNow() + 1, copy};
  }
  void await_resume() const noexcept {}

 private:
  alignas(std::max_align_t) unsigned char storage_[32];
  bool (*call_)(const void*);
};

/// Waits seconds of game time, then runs action (when there is one). Started by a component,
/// it is owned by it like any routine: stopping it, or disabling the component, drops the action.
Routine ExecuteAfterDelay(float seconds, std::function<void()> action);

}  // namespace engine
