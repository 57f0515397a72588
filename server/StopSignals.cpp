#include "StopSignals.h"

#include <pthread.h>

#include <csignal>
#include <thread>

namespace server {

StopSignals::StopSignals() {
  sigemptyset(&stops_);
  sigaddset(&stops_, SIGTERM);
  sigaddset(&stops_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops_, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::Serve(const std::function<bool()>& run, const std::function<void()>& stop) {
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stops_, &sig);
    stop();
  });
  const bool ok = run();
  // Wake the waiter when run ended on its own (a failed bind, say); a second stop is harmless.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return ok;
}

}  // namespace server
