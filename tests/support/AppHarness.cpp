#include "support/AppHarness.h"

#include <algorithm>

#include "accounts/SavedCredentials.h"
#include "accounts/Sessionid.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "platform/net/RemoteClient.h"
#include "records/Sessionid.h"
#include "scenes/SceneBuilders.h"

namespace testing_support {

AppHarness::AppHarness() : SceneHarness(true) {
  auto fake = std::make_unique<FakeRemoteData>();
  remote_ = fake.get();
  platform::SetRemote(std::move(fake));
}

int AppHarness::Calls(const std::string& call) const {
  const auto& calls = remote_->calls();
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void AppHarness::SaveCredentials(const std::string& username, const std::string& password) {
  accounts::SavedCredentials::Save(username, password);
}

int32_t AppHarness::SignIn(const std::string& username, const std::string& password) {
  int32_t id = remote_->AddAccount(username, password);
  // The fake signs in as it takes the call; only the answer waits for a frame.
  remote_->Login(username, password, [](bool) {});
  // As a login does: this run's session number is on the server, so guarded operations match.
  if (!accounts::Sessionid::Instance) {
    engine::Runtime::Current()->Build([] {
      scenes::BuildSessionHolder();
      return nullptr;
    });
    Frames(1);  // the holder draws its number when it starts
  }
  records::Sessionid row;
  row.user_id = id;
  row.sid = accounts::Sessionid::Instance->gamesid;
  remote_->Put("sessionid/data/", row);
  return id;
}

bool AppHarness::WaitForScene(const std::string& scene, double seconds) {
  return WaitFor([&] { return engine::SceneManager::IsActiveScene(scene); }, seconds);
}

}  // namespace testing_support
