#pragma once
// The app's scenes in a scene harness, with a FakeRemoteData as the app's remote-data client.

#include <string>

#include "support/FakeRemoteData.h"
#include "support/SceneHarness.h"

namespace testing_support {

class AppHarness : public SceneHarness {
 public:
  AppHarness();

  FakeRemoteData& remote() { return *remote_; }
  /// How many calls of this kind the app made, named as in FakeRemoteData::calls().
  int Calls(const std::string& call) const;
  /// Saves credentials the way the app does.
  static void SaveCredentials(const std::string& username, const std::string& password);
  /// Makes an account on the fake and signs in as it without going through any screen (a "Login"
  /// call is recorded), with this run's session number stored for it as a login leaves it (a
  /// session holder is made if none lives); returns its user id.
  int32_t SignIn(const std::string& username, const std::string& password);
  /// Runs frames until the named scene is loaded (letter case ignored), at most `seconds`.
  bool WaitForScene(const std::string& scene, double seconds = 5);

 private:
  FakeRemoteData* remote_;
};

}  // namespace testing_support
