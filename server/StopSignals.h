#pragma once
// The way a service process stops: SIGTERM and SIGINT go to one waiting thread, which asks the
// service to stop cleanly; SIGPIPE is ignored, so a peer that hangs up is only a failed write.

#include <signal.h>

#include <functional>

namespace server {

class StopSignals {
 public:
  /// Blocks the stop signals in this thread and in every thread started after it: make one
  /// before the service starts any thread.
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// Runs `run` on this thread; the first stop signal that arrives meanwhile calls `stop` once.
  /// Answers what `run` answered.
  bool Serve(const std::function<bool()>& run, const std::function<void()>& stop);

 private:
  sigset_t stops_;
};

}  // namespace server
