// The Player row's version as the client keeps it: which record a write sends, on which version,
// and how a write refused as stale is merged and sent again, a bounded number of times.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/Runtime.h"
#include "platform/net/HttpRemoteData.h"
#include "platform/net/PlayerRowVersion.h"
#include "records/Player.h"
#include "support/StepUntil.h"
#include "support/StubHttpServer.h"

using nlohmann::json;
using platform::PlayerRowVersion;
using testing_support::StubHttpServer;

namespace {

TEST(PlayerRowVersion, OnlyOneQuotedPositiveNumberIsAVersion) {
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"\"7\"", 7},  {"\"123456789012\"", 123456789012},
      {"7", 0},      {"W/\"7\"", 0},
      {"\"0\"", 0},  {"\"-3\"", 0},
      {"\"7x\"", 0}, {"", 0},
      {"\"\"", 0},   {"\"99999999999999999999\"", 0},
  };
  for (const auto& [etag, version] : cases)
    EXPECT_EQ(PlayerRowVersion::VersionOf(etag), version) << etag;
}

// The app read {a:1,b:1,c:1} at version 1 (its base); another writer moved the server's row on.
TEST(PlayerRowVersion, AWriteCarriesTheAppsChangesOntoTheServersRow) {
  struct Case {
    const char* name;
    json server;  // the row a 412 answered, at version 2 (null: no 412 yet)
    json mine;    // the app's row
    json sent;
  };
  const json base = {{"a", 1}, {"b", 1}, {"c", 1}};
  const std::vector<Case> cases = {
      {"no conflict: the app's row as it is",
       nullptr,
       {{"a", 2}, {"b", 1}, {"c", 1}},
       {{"a", 2}, {"b", 1}, {"c", 1}}},
      {"the other writer's field is kept",
       {{"a", 1}, {"b", 5}, {"c", 1}},
       {{"a", 2}, {"b", 1}, {"c", 1}},
       {{"a", 2}, {"b", 5}, {"c", 1}}},
      {"both changed one field: the app's change wins",
       {{"a", 9}, {"b", 1}, {"c", 1}},
       {{"a", 2}, {"b", 1}, {"c", 1}},
       {{"a", 2}, {"b", 1}, {"c", 1}}},
      {"nothing changed here: the server's row",
       {{"a", 3}, {"b", 4}, {"c", 5}},
       base,
       {{"a", 3}, {"b", 4}, {"c", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRowVersion v;
    v.Read(base.dump(), "\"1\"");
    EXPECT_EQ(v.IfMatchHeader(), "If-Match: \"1\"");
    if (!c.server.is_null()) {
      ASSERT_TRUE(v.Refused(json{{"error", "stale"}, {"row", c.server}, {"version", 2}}.dump()));
      EXPECT_EQ(v.IfMatchHeader(), "If-Match: \"2\"");
    }
    EXPECT_EQ(json::parse(v.ToSend(c.mine.dump())), c.sent);
  }
}

TEST(PlayerRowVersion, AnOlderReadOrAnAnswerWithoutAVersionTakesNothing) {
  PlayerRowVersion v;
  EXPECT_EQ(v.ToSend(R"({"a":2})"), R"({"a":2})") << "nothing known: the row as it is";
  EXPECT_EQ(v.IfMatchHeader(), "");
  v.Read(R"({"a":1,"b":1})", "\"3\"");
  v.Read(R"({"a":0,"b":0})", "\"2\"");  // answered late
  EXPECT_EQ(json::parse(v.ToSend(R"({"a":1,"b":1})")), json::parse(R"({"a":1,"b":1})"));
  EXPECT_EQ(v.IfMatchHeader(), "If-Match: \"3\"");
  EXPECT_FALSE(v.Refused(R"({"error":"stale"})"));
  EXPECT_FALSE(v.Refused("not json"));
  EXPECT_EQ(v.IfMatchHeader(), "If-Match: \"3\"");
  // A server that answers no version: writes go as they are.
  v.Stored(R"({"a":1})", R"({"a":1})", "");
  EXPECT_EQ(v.IfMatchHeader(), "");
}

// A server that answers the player's row at version 4 and every write with 412: another writer
// moved the row on to version 9, with its own tower and dunk.
std::map<std::string, StubHttpServer::Answer> RowMovedOn() {
  const json current = {{"user_id", 3}, {"tower", "theirs"}, {"dunk", "theirs"}};
  return {
      {"/v1/rows/query",
       {200, json::array({{{"user_id", 3}, {"tower", ""}, {"dunk", ""}}}).dump(), "\"4\""}},
      {"/v1/rows",
       {412, json{{"error", "stale"}, {"row", current}, {"version", 9}}.dump(), "\"9\""}},
  };
}

// A server whose row always moves on before the write lands: the write is merged and sent again
// a bounded number of times, on the version each answer gives, and then fails (the app keeps it
// and sends it later) instead of trying for ever.
TEST(PlayerRowVersion, AWriteKeptStaleFailsAfterItsTries) {
  engine::Runtime rt;
  StubHttpServer stub(RowMovedOn());
  platform::HttpRemoteData client({stub.url(""), "CRVX", "k", "s"});
  std::optional<std::vector<records::Player>> rows;
  client.ReadRows<records::Player>("player/data/", records::Player{},
                                   [&](std::vector<records::Player> r) { rows = std::move(r); });
  ASSERT_TRUE(testing_support::StepUntil(rt, [&] { return rows.has_value(); }));
  ASSERT_EQ(rows->size(), 1u);
  records::Player mine = rows->front();
  mine.tower = "mine";
  std::optional<records::BookingAnswer> answer;
  client.WritePlayer(mine,
                     [&](records::BookingAnswer a, const records::MoneyFields&) { answer = a; });
  ASSERT_TRUE(testing_support::StepUntil(rt, [&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, records::BookingAnswer::Failed);
  std::vector<StubHttpServer::Received> writes;
  for (const auto& r : stub.received())
    if (r.path == "/v1/rows") writes.push_back(r);
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0].ifMatch, "\"4\"") << "the version read";
  EXPECT_EQ(json::parse(writes[0].body)["record"]["tower"], "mine");
  for (size_t i = 1; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].ifMatch, "\"9\"");
    const json record = json::parse(writes[i].body)["record"];
    EXPECT_EQ(record["tower"], "mine");
    EXPECT_EQ(record["dunk"], "theirs");
  }
}

// A write kept across a restart: the app read its row at version 4 and changed the tower; the
// next run's client, based on what was kept, sends it on version 4 and, told another writer has
// moved the row on, merges the tower onto their dunk. Without a kept basis (or with one it cannot
// read) the write goes as it is, the old whole-row way.
TEST(PlayerRowVersion, AWriteKeptAcrossARestartGoesOnItsVersionAndMerges) {
  engine::Runtime rt;
  StubHttpServer stub(RowMovedOn());
  records::Player mine;
  std::string basis;
  {
    platform::HttpRemoteData before({stub.url(""), "CRVX", "k", "s"});
    EXPECT_EQ(before.PlayerWriteBasis(), "") << "nothing read yet";
    std::optional<std::vector<records::Player>> rows;
    before.ReadRows<records::Player>("player/data/", records::Player{},
                                     [&](std::vector<records::Player> r) { rows = std::move(r); });
    ASSERT_TRUE(testing_support::StepUntil(rt, [&] { return rows.has_value(); }));
    ASSERT_EQ(rows->size(), 1u);
    mine = rows->front();
    mine.tower = "mine";
    basis = before.PlayerWriteBasis();
  }
  struct Case {
    const char* name;
    std::string basis;
    const char* firstIfMatch;
  };
  const Case cases[] = {
      {"the kept basis", basis, "\"4\""},
      {"a write kept without a basis", "", ""},
      {"an unreadable basis", "{\"version\":4}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t seen = stub.received().size();
    platform::HttpRemoteData after({stub.url(""), "CRVX", "k", "s"});
    after.BasePlayerWrite(c.basis);
    std::optional<records::BookingAnswer> answer;
    after.WritePlayer(mine,
                      [&](records::BookingAnswer a, const records::MoneyFields&) { answer = a; });
    ASSERT_TRUE(testing_support::StepUntil(rt, [&] { return answer.has_value(); }));
    std::vector<StubHttpServer::Received> writes;
    const auto received = stub.received();
    for (size_t i = seen; i < received.size(); ++i)
      if (received[i].path == "/v1/rows") writes.push_back(received[i]);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0].ifMatch, c.firstIfMatch);
    EXPECT_EQ(json::parse(writes[0].body)["record"]["tower"], "mine");
    if (c.basis == basis) {
      ASSERT_GE(writes.size(), 2u);
      const json merged = json::parse(writes[1].body)["record"];
      EXPECT_EQ(writes[1].ifMatch, "\"9\"");
      EXPECT_EQ(merged["tower"], "mine") << "this app's change";
      EXPECT_EQ(merged["dunk"], "theirs") << "the other writer's change";
    }
  }
}

}  // namespace
