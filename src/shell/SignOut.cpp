/*
 * Starts the logout, then keeps draining the main thread's queue so that network answers are
 * handled while it waits.
 */
#include "shell/SignOut.h"

#include <chrono>
#include <thread>

#include "engine/Runtime.h"
#include "platform/net/CurlMulti.h"
#include "platform/net/RemoteClient.h"

namespace shell {

void SignOut(engine::Runtime& runtime) {
  platform::Remote().Logout();
  // The steady clock keeps this limit even if the system time changes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (platform::CurlMulti::InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    runtime.DrainMainThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace shell
