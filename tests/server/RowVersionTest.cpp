// Row versions: a whole-row write based on a version the row no longer has is refused with the
// row as it stands, so two writers of one row lose none of each other's changes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::Backend;
using testing_support::LocalServer;

namespace {

constexpr const char* kUser = "09120000001";

// On PostgreSQL three instances on one database (as behind the balancer), on SQLite one.
class RowVersions : public OnEachBackend {
 protected:
  void SetUp() override {
    instances.push_back(
        std::make_unique<LocalServer>(CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam()));
    CORVEX_SKIP_UNLESS_AVAILABLE(*instances.front());
    ASSERT_TRUE(instances.front()->started());
    if (GetParam() == Backend::Postgres)
      for (int i = 1; i < 3; ++i) {
        instances.push_back(std::make_unique<LocalServer>(
            CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam(), instances.front()->db()));
        ASSERT_TRUE(instances.back()->started()) << "instance " << i;
      }
    token = ApiClient(*instances.front()).SignUp(kUser);
  }
  ApiClient Through(size_t i) { return ApiClient(*instances[i % instances.size()]); }

  static Answer Read(ApiClient& api, const std::string& token) {
    return api.Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token);
  }
  static Answer Write(ApiClient& api, const std::string& token, const json& record,
                      const std::optional<std::string>& ifMatch) {
    httplib::Headers h;
    if (ifMatch) h.emplace("If-Match", *ifMatch);
    return api.Call("PUT", "/v1/rows", json{{"api", "player/data/"}, {"record", record}}.dump(),
                    token, true, h);
  }

  std::vector<std::unique_ptr<LocalServer>> instances;
  std::string token;
};

TEST_P(RowVersions, IfMatchDecidesWhetherTheWriteIsStored) {
  ApiClient api = Through(0);
  Answer first = Read(api, token);
  ASSERT_EQ(first.status, 200);
  ASSERT_EQ(first.etag, "\"1\"");  // a new row
  // Moves the row on to version 2: the row read above is stale from now on.
  Answer moved = Write(api, token, {{"tower", "moved"}}, "\"1\"");
  ASSERT_EQ(moved.status, 200) << moved.text;
  ASSERT_EQ(moved.etag, "\"2\"");
  ASSERT_TRUE(moved.body.contains("player")) << "the answer keeps its money fields";

  struct Case {
    std::string name;
    std::optional<std::string> ifMatch;
    int status;
  };
  const std::vector<Case> cases = {
      {"stale", "\"1\"", 412},
      {"unquoted", "2", 400},
      {"weak", "W/\"2\"", 400},
      {"any", "*", 400},
      {"list", "\"1\", \"2\"", 400},
      {"not a number", "\"two\"", 400},
      {"zero", "\"0\"", 400},
      {"negative", "\"-2\"", 400},
      {"beyond int64", "\"99999999999999999999\"", 400},
      {"matching", "\"2\"", 200},
      {"none (an old client)", std::nullopt, 200},
  };
  int64_t version = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer before = Read(api, token);
    Answer a = Write(api, token, {{"tower", c.name}}, c.ifMatch);
    EXPECT_EQ(a.status, c.status) << a.text;
    Answer after = Read(api, token);
    if (c.status == 200) {
      ++version;
      EXPECT_EQ(after.body["tower"], c.name);
      EXPECT_EQ(a.etag, "\"" + std::to_string(version) + "\"");
    } else {
      EXPECT_EQ(after.text, before.text) << "nothing stored";
    }
    EXPECT_EQ(after.etag, "\"" + std::to_string(version) + "\"");
    if (c.status == 412) {
      // The row as it stands and its version, in the body and the ETag.
      EXPECT_EQ(a.body["row"], before.body);
      EXPECT_EQ(a.body["version"], version);
      EXPECT_EQ(a.etag, before.etag);
      EXPECT_TRUE(a.body.contains("error"));
    }
  }
  // A table read as a list answers the version of its one row too.
  Answer list =
      api.Post("/v1/rows/query", {{"api", "player/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(list.etag, "\"" + std::to_string(version) + "\"");
}

TEST_P(RowVersions, AVersionOfARowThatIsMissingCreatesNothing) {
  ApiClient api = Through(0);
  instances.front()->Exec("DELETE FROM player");
  EXPECT_EQ(Write(api, token, {{"tower", "x"}}, "\"1\"").status, 412);
  EXPECT_EQ(instances.front()->Scalar("SELECT COUNT(*) FROM player"), "0");
  EXPECT_EQ(Write(api, token, {{"tower", "x"}}, std::nullopt).status, 200);
  EXPECT_EQ(instances.front()->Scalar("SELECT COUNT(*) FROM player"), "1");
}

// Each writer reads the row, counts its own field up by one and writes the row back whole with
// the version it read; on 412 it counts up on the row the answer holds and tries again.
TEST_P(RowVersions, TwoWritersOfDifferentFieldsBothKeepEveryUpdate) {
  constexpr int kBumps = 60;
  const std::vector<std::string> fields = {"tower", "dunk"};
  {
    ApiClient api = Through(0);
    ASSERT_EQ(Write(api, token, {{"tower", "0"}, {"dunk", "0"}}, std::nullopt).status, 200);
  }
  std::vector<int> conflicts(fields.size(), 0);
  std::vector<std::thread> writers;
  for (size_t w = 0; w < fields.size(); ++w)
    writers.emplace_back([&, w] {
      ApiClient api = Through(w);
      Answer read = Read(api, token);
      json row = read.body;
      std::string etag = read.etag;
      for (int done = 0; done < kBumps;) {
        const std::string& field = fields[w];
        json record = row;
        record[field] = std::to_string(std::stoi(row[field].get<std::string>()) + 1);
        Answer a = Write(api, token, record, etag);
        if (a.status == 200) {
          row = record;
          etag = a.etag;
          ++done;
        } else if (a.status == 412) {
          row = a.body["row"];
          etag = a.etag;
          ++conflicts[w];
        } else {
          ADD_FAILURE() << "writer " << w << ": " << a.status << " " << a.text;
          return;
        }
      }
    });
  for (auto& t : writers) t.join();
  ApiClient api = Through(0);
  Answer end = Read(api, token);
  for (const std::string& field : fields) EXPECT_EQ(end.body[field], std::to_string(kBumps));
  // Every stored write moved the version on once.
  EXPECT_EQ(end.etag, "\"" + std::to_string(2 + fields.size() * kBumps) + "\"");
  RecordProperty("conflicts", conflicts[0] + conflicts[1]);
}

}  // namespace

CORVEX_ON_EACH_BACKEND(RowVersions);
