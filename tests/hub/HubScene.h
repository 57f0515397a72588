#pragma once
// Opens the hub for a signed-in player whose Player row the test shapes.

#include <functional>

#include "hub/Mainish.h"
#include "net/GuardedOperation.h"
#include "support/AppHarness.h"

namespace hub_tests {

inline constexpr const char* kUser = "09121234567";
inline constexpr const char* kPass = "secret1";

/// Signs in as a new account, lets `shape` change its Player row (as registration left it), loads
/// "Mainscen" and waits for the hub's read.
inline hub::Mainish& OpenHub(testing_support::AppHarness& h,
                             const std::function<void(records::Player&)>& shape = {}) {
  int32_t id = h.SignIn(kUser, kPass);
  auto row = h.remote().Get<records::Player>("player/data/", id);
  if (shape) shape(row);
  h.remote().Put("player/data/", row);
  h.Load("Mainscen");
  h.Frames(3);
  return *hub::Mainish::instance;
}

/// Leaves a game scene through its back button and waits for the hub's read (which follows the
/// game's last write).
inline void BackToHub(testing_support::AppHarness& h) {
  h.Click("Canvas/Back");
  h.WaitForScene("Mainscen", 1);
  h.Frames(3);
  h.WaitFor([] { return !net::GuardedPending(); }, 1);
}

}  // namespace hub_tests
