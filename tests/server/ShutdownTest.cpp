// SIGTERM under load: the server stops taking connections, answers what is in flight, and exits
// 0 with every write it acknowledged in the database.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "Backends.h"
#include "SessionRowWriters.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

class Shutdown : public OnEachBackend {};

TEST_P(Shutdown, SigtermUnderLoadExitsZeroKeepingEveryAcknowledgedWrite) {
  LocalServer server(CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam());
  CORVEX_SKIP_UNLESS_AVAILABLE(server);
  ASSERT_TRUE(server.started());
  SessionRowWriters writers(server.port(), 8);
  writers.WaitFor(400);
  const int status = server.Stop();  // SIGTERM
  writers.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;

  ASSERT_TRUE(server.Restart());
  const std::vector<int> acknowledged = writers.acknowledged(),
                         stored = writers.Stored(server.port());
  for (size_t w = 0; w < stored.size(); ++w)
    EXPECT_GE(stored[w], acknowledged[w]) << "writer " << w;
}

CORVEX_ON_EACH_BACKEND(Shutdown);

}  // namespace
