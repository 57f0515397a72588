#pragma once
// The connection watch. Guarded server operations raise their retry flag here and stop while
// the watch believes the phone is offline. A successful probe of testUrl re-runs, 5 s later,
// the first pending operation in a fixed order, at most once per re-run permission (justone).
//
// The contract every guarded operation follows:
//   1. set its own flag on `instance`;  2. show the busy message;
//   3. if IsConnected() is false, stop (flag and message stay);
//   4. otherwise hide the net-out panel and send;
//   5. on full success clear its flag, on any failed request set it again.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace platform {
class CurlMulti;
}

namespace net {

class Connectiontry : public engine::Component {
 public:
  /// The operations a re-run calls, bound by the scene wiring to the screens that own them
  /// (the hub, the purchase screen, the withdrawal screen); each answers false when its screen
  /// is gone, and an unbound one counts as gone.
  struct Reruns {
    std::function<bool()> playerUpdate, playerRead, purchaseUpdate, purchaseRead, withdrawUpdate,
        withdrawRead;
  };
  static inline Connectiontry* instance = nullptr;
  static inline Reruns reruns;

  Connectiontry();
  ~Connectiontry() override;

  bool justone = true;
  bool playerupdatef = false;
  bool playerreadf = false;
  bool purchaseupdatef = false;
  bool purchasereadf = false;
  bool withdrawupdatef = false;
  bool withdrawreadf = false;
  /// Guarded requests sent and not answered yet (see GuardedOperation.h).
  int unanswered = 0;
  /// Probe address: the setting probe_url, or when that is empty the service's own health check
  /// at service_url, so that an installation that moves the service is probed where it is.
  std::string testUrl;

  bool IsConnected() const { return connected_; }
  void SetIsConnected(bool on) { connected_ = on; }

  void Awake() override;
  void OnDestroy() override;

  /// One probe: GET testUrl; a transport failure or an HTTP error status is a failed probe, which
  /// shows the net-out panel; a good probe schedules the re-run 5 s later, which hides the panel
  /// (also when nothing was pending, so that a phone back online is not closed by its timer).
  engine::Routine CheckConnection();
  /// Runs one probe and finishes when it has.
  engine::Routine CheckConnectionWithRetry();
  /// Marks the phone offline and probes; bound to a button.
  void Conectedfalse();
  engine::Routine ExecuteAfterDelay(float delay, std::function<void()> action) {
    return engine::ExecuteAfterDelay(delay, std::move(action));
  }
  /// Re-runs the first pending operation (see the order in Reruns) once per justone. A pending
  /// operation whose screen is gone cannot end, so its flag is lowered and the next one is
  /// tried; when none ran, justone is kept and the busy message shows only for what is left.
  void Updateafternetout();

 private:
  bool connected_ = true;
  std::unique_ptr<platform::CurlMulti> http_;
  engine::RoutineHandle rerunDelay_;
};

}  // namespace net
