// The remote-data client against a real corvex-server on a loopback port.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/net/HttpRemoteData.h"
#include "platform/net/SharedTable.h"
#include "records/Gamesit.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/Sessionid.h"
#include "records/Withdraw.h"
#include "support/LocalServer.h"
#include "support/StepUntil.h"

using platform::HttpRemoteData;
using testing_support::LocalServer;

namespace {

class Remote : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a server that did
  // not start.
  void SetUp() override { ASSERT_TRUE(server.started()); }

  /// Runs frames (1/60 s of virtual time each) until pred holds; false after 10 s of real time.
  bool Until(const std::function<bool()>& pred) { return testing_support::StepUntil(rt, pred); }
  /// Runs frames for this much virtual time.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      rt.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  /// Calls an operation whose handler takes a success flag and waits for the flag.
  bool Flag(const std::function<void(HttpRemoteData::Done)>& call) {
    std::optional<bool> result;
    call([&](bool ok) { result = ok; });
    EXPECT_TRUE(Until([&] { return result.has_value(); }));
    return result.value_or(false);
  }
  using PasswordAnswer = HttpRemoteData::PasswordAnswer;
  PasswordAnswer Password(const std::function<void(HttpRemoteData::PasswordDone)>& call) {
    std::optional<PasswordAnswer> result;
    call([&](PasswordAnswer a) { result = a; });
    EXPECT_TRUE(Until([&] { return result.has_value(); }));
    return result.value_or(PasswordAnswer::Failed);
  }
  bool SignUp(HttpRemoteData& c, const std::string& name, const std::string& password = "secret1") {
    return Flag([&](auto done) { c.Register(name, password, done); }) &&
           Flag([&](auto done) { c.Login(name, password, done); });
  }
  template <class R>
  std::vector<R> Rows(HttpRemoteData& c, const std::string& api, const R& filter) {
    std::optional<std::vector<R>> rows;
    c.ReadRows<R>(api, filter, [&](std::vector<R> r) { rows = std::move(r); });
    EXPECT_TRUE(Until([&] { return rows.has_value(); }));
    return rows.value_or(std::vector<R>{});
  }
  template <class R>
  bool Update(HttpRemoteData& c, const std::string& api, const R& record) {
    return Flag([&](auto done) { c.UpdateRow(api, record, done); });
  }
  records::Player Mine(HttpRemoteData& c) {
    records::Player filter;
    filter.user_id = c.CurrentUserId();
    std::vector<records::Player> rows = Rows(c, "player/data/", filter);
    return rows.empty() ? records::Player{} : rows.front();
  }

  // Declaration order matters: client is built from server.ClientSettings(), so server must come
  // first. Destruction runs in reverse, so the client goes before the server and the runtime it
  // worked with.
  engine::Runtime rt;
  LocalServer server{CORVEX_SERVER_BIN};
  HttpRemoteData client{server.ClientSettings()};
};

TEST_F(Remote, RegisterLogInUpdateAndReadBack) {
  EXPECT_FALSE(Flag([&](auto done) { client.Login("09120000001", "secret1", done); }));
  ASSERT_TRUE(SignUp(client, "09120000001"));
  EXPECT_FALSE(Flag([&](auto done) { client.Register("09120000001", "other12", done); }));  // taken
  EXPECT_GT(client.CurrentUserId(), 0);
  EXPECT_EQ(client.CurrentUserName(), "09120000001");
  EXPECT_EQ(client.RegDate().size(), 19u);
  EXPECT_EQ(client.LogDate().size(), 19u);

  // The new account's first whole-row updates succeed although the app never made the rows.
  records::Player p;
  p.user_id = client.CurrentUserId();
  p.name = client.CurrentUserName();
  p.gold = 120;
  p.diamond = 2;
  p.tower = "10-1,0,1/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";
  p.inGame = "NewUser";
  p.totalGloos = -10;
  p.gameup = 1;
  p.dmodel = "Pixel 7";
  EXPECT_TRUE(Update(client, "player/data/", p));
  records::Purchase pu;
  pu.user_id = client.CurrentUserId();
  pu.referrer = "09129999999";
  EXPECT_TRUE(Update(client, "purchase/data/", pu));
  records::Withdraw w;
  w.user_id = client.CurrentUserId();
  w.phoneno = "09120000001";
  EXPECT_TRUE(Update(client, "withdraw/data/", w));
  records::Sessionid s;
  s.user_id = client.CurrentUserId();
  s.sid = 12345678;
  EXPECT_TRUE(Update(client, "sessionid/data/", s));

  records::Player back = Mine(client);
  p.id = back.id;
  // The money fields (the spin record among them) are the server's own: the write stored the
  // rest and kept them as a new account has them.
  records::MoneyFields{}.Into(p);
  EXPECT_EQ(records::ToJson(back), records::ToJson(p));
  // The Player write answers the money it kept, whatever the row carried.
  std::optional<records::MoneyFields> answered;
  records::Player rich = p;
  rich.gold = 1005;
  rich.diamond = 2147483647;
  client.WritePlayer(rich, [&](records::BookingAnswer a, const records::MoneyFields& m) {
    answered = m;
    if (a != records::BookingAnswer::Done) answered->gold = -1;
  });
  ASSERT_TRUE(Until([&] { return answered.has_value(); }));
  EXPECT_EQ(answered->gold, 0);
  EXPECT_EQ(answered->diamond, 0);
  records::Sessionid sessionFilter;
  sessionFilter.user_id = client.CurrentUserId();
  std::optional<std::pair<records::Sessionid, bool>> one;
  client.ReadOneRow<records::Sessionid>("sessionid/data/", sessionFilter,
                                        [&](records::Sessionid row, bool ok) {
                                          one = {row, ok};
                                        });
  ASSERT_TRUE(Until([&] { return one.has_value(); }));
  EXPECT_TRUE(one->second);
  EXPECT_EQ(one->first.sid, 12345678);
}

TEST_F(Remote, ReadsWithoutARowAreEmptyNotFailures) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  records::Gamesit g;
  g.id = 1;
  // A new server already has the settings row with id 1, while id 99 matches nothing and must give
  // an empty list.
  std::vector<records::Gamesit> settings = Rows(client, "player/gamesit/", g);
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].upcondition, 114);
  g.id = 99;
  EXPECT_TRUE(Rows(client, "player/gamesit/", g).empty());

  // Deletes the rows behind the client's back. The account and session stay, so the reads below
  // are valid requests that simply find nothing.
  server.Exec("DELETE FROM player");
  records::Player filter;
  filter.user_id = client.CurrentUserId();
  EXPECT_TRUE(Rows(client, "player/data/", filter).empty());
  std::optional<bool> one;
  client.ReadOneRow<records::Player>("player/data/", filter,
                                     [&](records::Player, bool ok) { one = ok; });
  ASSERT_TRUE(Until([&] { return one.has_value(); }));
  // The same missing row shows up differently in the two calls: ReadRows gives an empty vector,
  // ReadOneRow gives ok == false.
  EXPECT_FALSE(*one);
  // A whole-row update makes the missing row again.
  EXPECT_TRUE(Update(client, "player/data/", filter));
  EXPECT_EQ(Rows(client, "player/data/", filter).size(), 1u);
}

TEST_F(Remote, AnotherPlayersTokenCanNeitherReadNorWriteTheRow) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  // A second client has its own session, so its requests carry another player's identity while the
  // filter names the first player's user_id.
  HttpRemoteData other(server.ClientSettings());
  ASSERT_TRUE(SignUp(other, "09120000002"));
  records::Player target;
  target.user_id = client.CurrentUserId();
  // A value far from the starting 0, so a write that got through would show in the checks below.
  target.gold = 1000000;
  // The refused read looks like an empty result, whereas the refused write reports false.
  EXPECT_TRUE(Rows(other, "player/data/", target).empty());
  EXPECT_FALSE(Update(other, "player/data/", target));
  EXPECT_EQ(Mine(client).gold, 0);
  // The writer's own row is checked too, because a server that replaced the user_id with the
  // caller's would leave the target intact but change this one.
  EXPECT_EQ(Mine(other).gold, 0);
}

TEST_F(Remote, SharedEntriesAreWrittenReadAndListenedTo) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  HttpRemoteData writer(server.ClientSettings());
  ASSERT_TRUE(SignUp(writer, "09120000002"));
  std::unique_ptr<platform::SharedTable> board = client.NewSharedTable();
  board->AddEntry("me", "leaderboard", 1, 2000);
  std::vector<records::Leaderboard> seen;
  board->ReadEntry("me", [&](const records::Leaderboard& row) { seen.push_back(row); });
  ASSERT_TRUE(Until([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0].s1, "empty");
  EXPECT_EQ(seen[0].s10, "empty");

  std::unique_ptr<platform::SharedTable> other = writer.NewSharedTable();
  other->AddEntry("me", "leaderboard", 1, 2000);
  records::Leaderboard row = seen[0];
  row.s1 = "09120000002:350";
  std::optional<bool> written;
  other->WriteEntry("me", row, [&](bool ok) { written = ok; });
  ASSERT_TRUE(Until([&] { return written.has_value(); }));
  EXPECT_TRUE(*written);

  // Listening reads the entry again after its interval of virtual time, not before. It starts
  // only now: waiting for the other player's write runs frames too, as many as a slow machine
  // takes, which would count towards the interval.
  board->ListenAll();
  Frames(1.5);
  EXPECT_EQ(seen.size(), 1u);
  ASSERT_TRUE(Until([&] { return seen.size() >= 2; }));
  EXPECT_EQ(seen.back().s1, "09120000002:350");
  board->StopListening();
  size_t count = seen.size();
  Frames(4.5);
  EXPECT_EQ(seen.size(), count);

  records::Leaderboard bad = row;
  bad.s2 = std::string(100, 'x');
  written.reset();
  other->WriteEntry("me", bad, [&](bool ok) { written = ok; });
  ASSERT_TRUE(Until([&] { return written.has_value(); }));
  EXPECT_FALSE(*written);
}

TEST_F(Remote, OneTimeCodeFlowAndPasswordChange) {
  ASSERT_TRUE(SignUp(client, "09120000001", "first-pass"));
  EXPECT_EQ(Password([&](auto done) {
              client.ChangePassword("09120000001", "first-pass", "second-pass", done);
            }),
            PasswordAnswer::Changed);
  EXPECT_EQ(Mine(client).name, "09120000001");  // the caller's own session stays
  EXPECT_EQ(
      Password([&](auto done) { client.ChangePassword("09120000001", "first-pass", "x", done); }),
      PasswordAnswer::Refused);
  EXPECT_EQ(
      Password([&](auto done) { client.ChangePassword("09120000001", "second-pass", "", done); }),
      PasswordAnswer::Unusable);
  EXPECT_EQ(Mine(client).name, "09120000001");  // a mistyped password is no lost session

  std::optional<std::pair<bool, std::string>> generated;
  client.GenerateOneTimeCode("09120000001", [&](bool ok, const std::string& code) {
    generated = {ok, code};
  });
  ASSERT_TRUE(Until([&] { return generated.has_value(); }));
  EXPECT_TRUE(generated->first);
  EXPECT_EQ(generated->second, "");
  ASSERT_TRUE(Until([&] { return !server.OutboxLines().empty(); }));
  std::string line = server.OutboxLines().front();
  std::string code = line.substr(line.rfind('\t') + 1);
  EXPECT_EQ(Password([&](auto done) {
              client.ChangePasswordWithCode("09120000001", code, "third-pass", done);
            }),
            PasswordAnswer::Changed);
  EXPECT_EQ(Password([&](auto done) {
              client.ChangePasswordWithCode("09120000001", code, "fourth-pass", done);
            }),
            PasswordAnswer::Refused);
  EXPECT_TRUE(Flag([&](auto done) { client.Login("09120000001", "third-pass", done); }));
}

TEST_F(Remote, DiagnosticLinesNeverHoldAPasswordACodeOrAToken) {
  engine::LogCapture logs;
  client.SetDiagnosticLogging(true);
  ASSERT_TRUE(SignUp(client, "09120000001", "pass-word-1"));
  Mine(client);
  EXPECT_EQ(Password([&](auto done) {
              client.ChangePassword("09120000001", "pass-word-1", "pass-word-2", done);
            }),
            PasswordAnswer::Changed);
  client.GenerateOneTimeCode("09120000001", [](bool, const std::string&) {});
  ASSERT_TRUE(Until([&] { return !server.OutboxLines().empty(); }));
  std::string line = server.OutboxLines().front();
  std::string code = line.substr(line.rfind('\t') + 1);
  EXPECT_EQ(Password([&](auto done) {
              client.ChangePasswordWithCode("09120000001", code, "pass-word-3", done);
            }),
            PasswordAnswer::Changed);
  EXPECT_EQ(server.Scalar("SELECT count(*) FROM sessions"),
            "0");  // the reset revoked every session

  EXPECT_TRUE(logs.ContainsSubstring("RemoteData: login -> 200"));
  const std::regex secret("[0-9a-f]{32,}");
  for (const engine::LogLine& l : logs.lines()) {
    for (const char* s : {"pass-word-1", "pass-word-2", "pass-word-3", "Bearer"})
      EXPECT_EQ(l.text.find(s), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find(code), std::string::npos) << l.text;
    EXPECT_FALSE(std::regex_search(l.text, secret)) << l.text;
  }
  client.SetDiagnosticLogging(false);
  logs.Clear();
  Mine(client);
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(Remote, FailuresReachHandlersAsFalseEmptyOrNothing) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  // The login and the table entry are set up while the server still runs; each call after Stop
  // then fails for lack of a server, not of a session.
  std::unique_ptr<platform::SharedTable> board = client.NewSharedTable();
  board->AddEntry("me", "leaderboard", 1, 2000);
  server.Stop();
  records::Player filter;
  filter.user_id = client.CurrentUserId();
  EXPECT_TRUE(Rows(client, "player/data/", filter).empty());
  EXPECT_FALSE(Update(client, "player/data/", filter));
  std::optional<bool> one;
  client.ReadOneRow<records::Player>("player/data/", filter,
                                     [&](records::Player, bool ok) { one = ok; });
  ASSERT_TRUE(Until([&] { return one.has_value(); }));
  EXPECT_FALSE(*one);
  EXPECT_FALSE(Flag([&](auto done) { client.Login("09120000001", "secret1", done); }));
  EXPECT_FALSE(Flag([&](auto done) { board->WriteEntry("me", records::Leaderboard{}, done); }));
  // ReadEntry's handler has no success flag, so a failure can only be seen as the handler never
  // running. The test gives it one virtual second and expects no call.
  int reads = 0;
  board->ReadEntry("me", [&](const records::Leaderboard&) { ++reads; });
  Frames(1);
  EXPECT_EQ(reads, 0);
}

TEST_F(Remote, LogOutEndsTheSessionAndRevokesItsToken) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  client.Logout();
  // Checked without running a frame: the local session is cleared inside Logout itself, while the
  // server drops its session only once the request arrives, hence the wait below.
  EXPECT_EQ(client.CurrentUserId(), 0);
  EXPECT_EQ(client.CurrentUserName(), "");
  ASSERT_TRUE(Until([&] { return server.Scalar("SELECT count(*) FROM sessions") == "0"; }));
  records::Player filter;
  // With no session left, the read ends as an empty list like other failed reads, and its handler
  // is still called.
  EXPECT_TRUE(Rows(client, "player/data/", filter).empty());
}

}  // namespace

// The Player row is written by another writer (another instance's request, which moves the
// version on as every write does) after this client read it: the client's write is refused as
// stale, merged onto the row as it stands and sent again, so both changes are kept, and its later
// writes keep the other writer's change too although the app never read it.
TEST_F(Remote, AWriteBasedOnAnOlderRowIsMergedOntoTheNewerOne) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  records::Player mine = Mine(client);
  auto write = [&](const records::Player& row) {
    std::optional<records::BookingAnswer> answer;
    client.WritePlayer(row,
                       [&](records::BookingAnswer a, const records::MoneyFields&) { answer = a; });
    EXPECT_TRUE(Until([&] { return answer.has_value(); }));
    return answer.value_or(records::BookingAnswer::Failed);
  };
  server.Exec("UPDATE player SET dunk = 'dunk from there', row_version = row_version + 1");
  mine.tower = "tower from here";
  EXPECT_EQ(write(mine), records::BookingAnswer::Done);
  EXPECT_EQ(server.Scalar("SELECT tower || '|' || dunk FROM player"),
            "tower from here|dunk from there");
  server.Exec("UPDATE player SET gameup = 5, row_version = row_version + 1");
  mine.Stack = "stack from here";
  EXPECT_EQ(write(mine), records::BookingAnswer::Done);
  EXPECT_EQ(
      server.Scalar("SELECT tower || '|' || dunk || '|' || \"Stack\" || '|' || gameup FROM player"),
      "tower from here|dunk from there|stack from here|5");
  // Each write was tried twice: once stale, once merged.
  EXPECT_EQ(server.Scalar("SELECT row_version FROM player"), "5");
}

// A Player write kept across a restart of the app: the next run's client signs in and sends it
// on the version it was made against; another writer moved the row on in between, so it is
// merged, and both changes are stored. Sent the old whole-row way it would have put back the
// other writer's field.
TEST_F(Remote, AWriteKeptAcrossARestartIsMergedOntoTheNewerRow) {
  ASSERT_TRUE(SignUp(client, "09120000001"));
  records::Player mine = Mine(client);
  mine.tower = "tower from here";
  const std::string basis = client.PlayerWriteBasis();
  ASSERT_NE(basis, "");
  client.Logout();  // the app quits with the write unsent
  server.Exec("UPDATE player SET dunk = 'dunk from there', row_version = row_version + 1");

  HttpRemoteData next{server.ClientSettings()};
  ASSERT_TRUE(Flag([&](auto done) { next.Login("09120000001", "secret1", done); }));
  next.BasePlayerWrite(basis);
  std::optional<records::BookingAnswer> answer;
  next.WritePlayer(mine,
                   [&](records::BookingAnswer a, const records::MoneyFields&) { answer = a; });
  ASSERT_TRUE(Until([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, records::BookingAnswer::Done);
  EXPECT_EQ(server.Scalar("SELECT tower || '|' || dunk FROM player"),
            "tower from here|dunk from there");
}
