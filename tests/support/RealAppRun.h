#pragma once
// One run of the app, with its real remote-data client, on a data folder that the next run
// takes over (as after a quit), for tests against a real corvex-server.

#include <cstdint>
#include <string>

#include "accounts/Sessionid.h"
#include "engine/Time.h"
#include "net/GuardedOperation.h"
#include "shell/AppSetup.h"
#include "support/SceneHarness.h"
#include "support/TempDir.h"

namespace testing_support {

struct RealAppRun {
  SceneHarness h;
  /// Sets the app up on the data folder (its corvex.toml says where the service is) and opens
  /// the first scene.
  RealAppRun(const TempDir& data, std::uint32_t seed) {
    shell::SetUpApp({data.path().string(), seed});
    h.Load("Introscene");
  }
  bool WaitForScene(const std::string& scene) {
    return h.WaitForReal([&] { return h.runtime().activeScene() == scene; });
  }
  /// Registers on the Register scene a first run opens; true once the hub is open and this
  /// run's session number is on the server.
  bool Register(const std::string& username, const std::string& password) {
    if (!WaitForScene("Register")) return false;
    h.Type("Register/username", username);
    h.Type("Register/pass1", password);
    h.Type("Register/pass2", password);
    h.Click("Register/Submit");
    return WaitForScene("Mainscen") &&
           h.WaitForReal([] { return accounts::Sessionid::Instance->idok; });
  }
  /// Until no guarded operation is pending.
  bool WaitUntilSettled() {
    return h.WaitForReal([] { return !net::GuardedPending(); });
  }
  /// Quits as the player does: the quit waits for what it waits for, then the run is over.
  void Quit() {
    engine::Application::Quit();
    h.WaitForReal([&] { return h.runtime().ReadyToQuit(); });
  }
};

}  // namespace testing_support
