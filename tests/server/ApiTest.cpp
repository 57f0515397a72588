// The HTTP API of corvex-server as operators and other clients rely on it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

// GoogleTest builds this fixture anew for each test, so each one starts its own server and the
// same user names can be registered again. `server` stays declared before `api`, because the
// client takes its port from it.
class Api : public OnEachBackend {
 protected:
  LocalServer server{CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam()};
  ApiClient api{server};
  void SetUp() override {
    // Comes first because it leaves SetUp: a backend missing on this machine then counts as
    // skipped, not as a server that failed to start.
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
  }
};

TEST_P(Api, HealthNeedsNoHeadersButEverythingElseNeedsTheCredentials) {
  Answer health = api.Call("GET", "/v1/health", "", "", false);
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, json({{"ok", true}}));

  const std::string body = json{{"username", "09120000001"}, {"password", "secret1"}}.dump();
  // The body is a valid registration, sent without the credential headers, so the 401 can only
  // come from their absence. The same body succeeds at the end of the test.
  EXPECT_EQ(api.Call("POST", "/v1/accounts/register", body, "", false).status, 401);
  struct Case {
    const char *app, *key, *secret;
  } wrong[] = {{"CRVY", "devkey0123456789devkey0123456789", "devsecret0123456"},
               {"CRVX", "devkey0123456789devkey012345678X", "devsecret0123456"},
               {"CRVX", "devkey0123456789devkey0123456789", "devsecret012345"}};
  // ApiClient sends either the full correct credentials or none, so a plain client is needed to
  // send wrong ones.
  httplib::Client raw("127.0.0.1", server.port());
  // Only one header is wrong in each case: another app name, a key with its last character
  // changed, a secret one character short. A check that skipped one header or compared only a
  // prefix would let one of them through.
  for (const Case& c : wrong) {
    auto r =
        raw.Post("/v1/accounts/register",
                 {{"X-Corvex-App", c.app}, {"X-Corvex-Key", c.key}, {"X-Corvex-Secret", c.secret}},
                 body, "application/json");
    // Must be an ASSERT: without a response, the dereferences below would have nothing to read.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401) << c.app << " " << c.key << " " << c.secret;
    EXPECT_TRUE(json::parse(r->body).contains("error"));
  }
  // None of those made the account.
  EXPECT_EQ(api.Post("/v1/accounts/register", json::parse(body)).status, 201);
}

TEST_P(Api, RegisterAndLoginAnswerTheDocumentedShapes) {
  Answer reg =
      api.Post("/v1/accounts/register", {{"username", "09120000001"}, {"password", "secret1"}});
  ASSERT_EQ(reg.status, 201);
  int user = reg.body["user_id"];
  // The password differs from the first registration, so it is the name alone that conflicts.
  EXPECT_EQ(
      api.Post("/v1/accounts/register", {{"username", "09120000001"}, {"password", "other12"}})
          .status,
      409);

  // A wrong password and an unknown name get the same 401, so the status does not tell a caller
  // which names exist.
  EXPECT_EQ(
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "wrong12"}}).status,
      401);
  EXPECT_EQ(
      api.Post("/v1/accounts/login", {{"username", "nobody"}, {"password", "secret1"}}).status,
      401);
  Answer login =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}});
  ASSERT_EQ(login.status, 200);
  EXPECT_EQ(login.body["user_id"], user);
  EXPECT_EQ(login.body["username"], "09120000001");
  EXPECT_EQ(login.body["token"].get<std::string>().size(), 64u);
  // Ten characters of date, a space and eight of time make 19.
  EXPECT_EQ(login.body["regdate"].get<std::string>().size(), 19u);  // yyyy-MM-dd HH:mm:ss
  EXPECT_EQ(login.body["logdate"].get<std::string>().size(), 19u);

  // One live session per account: a second login ends the first; a logout ends the second.
  std::string first = login.body["token"];
  std::string second =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}})
          .body["token"];
  EXPECT_NE(first, second);
  // The first token was ended by the second login, so even its logout is refused. The second token
  // logs out once with 204, and after that it is as unknown as the first.
  EXPECT_EQ(api.Post("/v1/accounts/logout", json::object(), first).status, 401);
  EXPECT_EQ(api.Player(second)["user_id"], user);
  EXPECT_EQ(api.Post("/v1/accounts/logout", json::object(), second).status, 204);
  EXPECT_EQ(api.Post("/v1/accounts/logout", json::object(), second).status, 401);
}

TEST_P(Api, ASignInEndsTheAccountsOlderSessions) {
  // SignUp also logs in, so together with the loop below the first account signs in four times.
  api.SignUp("09120000001", "secret1");
  api.SignUp("09120000002", "secret2");  // another account's session is not touched
  std::vector<std::string> tokens;
  for (int i = 0; i < 3; ++i)
    tokens.push_back(
        api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}})
            .body["token"]);
  // The empty filter selects the caller's own row, so the answer depends on nothing but the token.
  const json read = {{"api", "player/data/"}, {"filter", json::object()}};
  // The older tokens end at once, also where this server had them cached.
  EXPECT_EQ(api.Post("/v1/rows/one", read, tokens[0]).status, 401);
  EXPECT_EQ(api.Post("/v1/rows/one", read, tokens[1]).status, 401);
  EXPECT_EQ(api.Post("/v1/rows/one", read, tokens[2]).status, 200);
  // Counted in the database itself: the rows of ended sessions are deleted, not just refused. Four
  // sign-ins leave one row, and the second account's session brings the total to 2.
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM sessions s JOIN users u ON u.id = s.user_id "
                          "WHERE u.username = '09120000001'"),
            "1");
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM sessions"), "2");
}

TEST_P(Api, RegistrationCreatesTheRowsAndAFreshDatabaseHoldsTheSettingsRows) {
  std::string token = api.SignUp("09120000001");
  json player = api.Player(token);
  EXPECT_EQ(player["name"], "09120000001");
  EXPECT_EQ(player["gameup"], 1);
  EXPECT_EQ(player["inGame"], "NewUser");
  EXPECT_EQ(player["tower"], "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
  // Registration makes a row in these tables too. A 200 for the empty filter shows that the new
  // account's row is there before anything has been written to it.
  for (const char* table : {"purchase/data/", "withdraw/data/", "sessionid/data/"})
    EXPECT_EQ(api.Post("/v1/rows/one", {{"api", table}, {"filter", json::object()}}, token).status,
              200)
        << table;

  // The id has to be named: for this table an empty filter selects no rows, as
  // OnlyTheKeySelectsGamesitRows checks.
  Answer gamesit =
      api.Post("/v1/rows/query", {{"api", "player/gamesit/"}, {"filter", {{"id", 1}}}}, token);
  ASSERT_EQ(gamesit.status, 200);
  ASSERT_EQ(gamesit.body.size(), 1u);
  EXPECT_EQ(gamesit.body[0]["upcondition"], 114);
  EXPECT_EQ(gamesit.body[0]["warncondition"], 0);

  Answer board = api.Call("GET", "/v1/shared/leaderboard/1", "", token);
  ASSERT_EQ(board.status, 200);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(board.body["s" + std::to_string(i)], "empty");
}

TEST_P(Api, AWrittenRowReadsBackFieldForField) {
  std::string token = api.SignUp("09120000001");
  // The record below carries user_id, and a write naming another user's id is refused with 403, so
  // the real one is looked up first.
  int id = api.Player(token)["user_id"];
  // The values sit where storage or encoding tends to break: both ends of int32, a negative
  // number, an empty text, quotes, backslashes and control characters, right-to-left script and a
  // four-byte UTF-8 character.
  json record = {{"user_id", id},
                 {"user_name", "quote \" backslash \\ slash / tab \t newline \n bell \x07"},
                 {"pack1", std::numeric_limits<int32_t>::min()},
                 {"pack2", std::numeric_limits<int32_t>::max()},
                 {"pack3", -1},
                 {"time", "۱۴۰۵/۱۰/۰۳ علی"},
                 {"lastpack", "\xF0\x9F\x8E\xB2 and \xE2\x80\x8F marks"},
                 {"referrer", ""},
                 {"rcondition", 0}};
  ASSERT_EQ(
      api.Call("PUT", "/v1/rows", json{{"api", "purchase/data/"}, {"record", record}}.dump(), token)
          .status,
      200);
  json filter = {{"api", "purchase/data/"}, {"filter", json::object()}};
  Answer one = api.Post("/v1/rows/one", filter, token);
  Answer query = api.Post("/v1/rows/query", filter, token);
  ASSERT_EQ(one.status, 200);
  ASSERT_EQ(query.status, 200);
  ASSERT_EQ(query.body.size(), 1u);
  // Both read routes have to give the same row, so the field checks on one of them cover the
  // other.
  EXPECT_EQ(query.body[0], one.body);
  // Runs over the fields that were sent, not those returned, because the row holds more of them,
  // such as pack4.
  for (auto& [field, value] : record.items()) EXPECT_EQ(one.body[field], value) << field;
  EXPECT_EQ(one.body["pack4"], 0) << "a field left out is written as 0";
}

TEST_P(Api, BadRequestsGetAClearErrorAndChangeNothing) {
  std::string token = api.SignUp("09120000001");
  std::string other = api.SignUp("09120000002");
  int otherId = api.Player(other)["user_id"];
  // Taken before the refused calls and compared as a whole afterwards, so a change to any field of
  // the row would show.
  json before = api.Player(token);
  // A valid record, kept for the write after the logout: with nothing wrong in the body, the 401
  // there comes from the ended token.
  const json goodRecord = {{"gold", 5}};
  // Apart from the malformed ones, the bodies are built to have a single fault, so the status
  // points to one rule. 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits
  // instead of refused. The oversized text is 70 * 1024 = 71680 bytes, above the limit of 65536,
  // and gets 413 although its field is a known one.
  struct Case {
    const char* what;
    std::string method, path, body;
    bool signedIn;
    int status;
  } cases[] = {
      {"malformed JSON", "PUT", "/v1/rows", R"({"api":"player/data/","record":{"gold":)", true,
       400},
      {"body not an object", "PUT", "/v1/rows", R"(["player/data/"])", true, 400},
      {"text where a number belongs", "PUT", "/v1/rows",
       R"({"api":"player/data/","record":{"gold":"5"}})", true, 400},
      {"number out of int32", "PUT", "/v1/rows",
       R"({"api":"player/data/","record":{"gold":4294967296}})", true, 400},
      {"unknown field", "PUT", "/v1/rows",
       R"({"api":"player/data/","record":{"gold":5,"bonus":1}})", true, 400},
      {"api not a text", "PUT", "/v1/rows", R"({"api":1,"record":{"gold":5}})", true, 400},
      {"unknown api id", "PUT", "/v1/rows", R"({"api":"player/bank/","record":{"gold":5}})", true,
       404},
      {"another user's row", "PUT", "/v1/rows",
       json{{"api", "player/data/"}, {"record", {{"user_id", otherId}, {"gold", 5}}}}.dump(), true,
       403},
      {"settings rows are read-only", "PUT", "/v1/rows",
       R"({"api":"player/gamesit/","record":{"id":1}})", true, 403},
      {"no token", "PUT", "/v1/rows", R"({"api":"player/data/","record":{"gold":5}})", false, 401},
      {"body over 64 KiB", "PUT", "/v1/rows",
       R"({"api":"player/data/","record":{"dmodel":")" + std::string(70 * 1024, 'x') + R"("}})",
       true, 413},
      {"unknown route", "POST", "/v1/rows/everything", "{}", true, 404},
      {"register with a number as name", "POST", "/v1/accounts/register",
       R"({"username":5,"password":"x"})", true, 400},
      {"register without password", "POST", "/v1/accounts/register", R"({"username":"0912"})", true,
       400},
  };
  for (const Case& c : cases) {
    Answer a = api.Call(c.method, c.path, c.body, c.signedIn ? token : "");
    EXPECT_EQ(a.status, c.status) << c.what;
    // The order of the tests matters: looking up "error" in a body that is an array or a discarded
    // value would throw, so is_object() is asked first.
    EXPECT_TRUE(a.body.is_object() && a.body["error"].is_string() &&
                !a.body["error"].get<std::string>().empty())
        << c.what << ": " << a.text;
  }
  // Many of the refused writes carry gold 5, so a write that went through despite its error status
  // would show up here, or in the other account's gold, which has to stay 0.
  EXPECT_EQ(api.Player(token), before);
  EXPECT_EQ(api.Player(other)["gold"], 0);

  // A revoked token is refused like a missing one.
  ASSERT_EQ(api.Post("/v1/accounts/logout", json::object(), token).status, 204);
  EXPECT_EQ(api.Put("/v1/rows", {{"api", "player/data/"}, {"record", goodRecord}}, token).status,
            401);
  EXPECT_EQ(api.Post("/v1/rows/query", {{"api", "player/data/"}, {"filter", json::object()}}, token)
                .status,
            401);
}

TEST_P(Api, AnotherPlayersRowCanBeNeitherReadNorWritten) {
  std::string alice = api.SignUp("09120000001");
  std::string bob = api.SignUp("09120000002");
  int aliceId = api.Player(alice)["user_id"];
  // Naming another user's id is refused outright with 403 on both routes; it is not answered with
  // an empty result.
  for (const char* route : {"/v1/rows/query", "/v1/rows/one"})
    EXPECT_EQ(
        api.Post(route, {{"api", "player/data/"}, {"filter", {{"user_id", aliceId}}}}, bob).status,
        403);
  EXPECT_EQ(
      api.Put("/v1/rows",
              {{"api", "withdraw/data/"}, {"record", {{"user_id", aliceId}, {"cardno", "x"}}}}, bob)
          .status,
      403);
  // Bob's own write, whatever its id field says, lands in Bob's row.
  EXPECT_EQ(
      api.Put("/v1/rows", {{"api", "player/data/"}, {"record", {{"id", 1}, {"gameup", 77}}}}, bob)
          .status,
      200);
  // Both accounts begin with gameup 1, so 77 in Bob's row and 1 in Alice's show where the write
  // went.
  EXPECT_EQ(api.Player(bob)["gameup"], 77);
  EXPECT_EQ(api.Player(alice)["gameup"], 1);
}

TEST_P(Api, SharedEntriesAreValidatedWhole) {
  std::string token = api.SignUp("09120000001");
  json row;
  // Gives s1 = "09120000001:99" down to s10 = "09120000000:90". The i % 10 keeps the number at
  // eleven digits, where a plain 10 would make it twelve.
  for (int i = 1; i <= 10; ++i)
    row["s" + std::to_string(i)] =
        "0912000000" + std::to_string(i % 10) + ":" + std::to_string(100 - i);
  // A token field in the body is accepted, but its text is not kept: it reads back empty below.
  row["token"] = "ignored";
  EXPECT_EQ(api.Call("PUT", "/v1/shared/leaderboard/1", row.dump()).status, 401);
  EXPECT_EQ(api.Put("/v1/shared/leaderboard/1", row, token).status, 204);
  Answer read = api.Call("GET", "/v1/shared/leaderboard/1", "", token);
  EXPECT_EQ(read.body["s1"], row["s1"]);
  EXPECT_EQ(read.body["s10"], row["s10"]);
  EXPECT_EQ(read.body["token"], "");

  // Three copies of the good row with one fault each: a text of 65 characters, a missing entry, a
  // number in place of a text.
  json tooLong = row, missing = row, wrongType = row;
  tooLong["s3"] = std::string(65, 'x');
  missing.erase("s10");
  wrongType["s2"] = 5;
  for (const json& bad : {tooLong, missing, wrongType})
    EXPECT_EQ(api.Put("/v1/shared/leaderboard/1", bad, token).status, 400) << bad.dump();
  // Another number is a well-formed name for an entry that does not exist, hence 404; "one" is no
  // number at all, hence 400.
  EXPECT_EQ(api.Put("/v1/shared/leaderboard/2", row, token).status, 404);
  EXPECT_EQ(api.Call("GET", "/v1/shared/leaderboard/2", "", token).status, 404);
  EXPECT_EQ(api.Call("GET", "/v1/shared/leaderboard/one", "", token).status, 400);
  // None of the refused writes may leave a part of itself behind, so the entry still holds the
  // first row.
  EXPECT_EQ(api.Call("GET", "/v1/shared/leaderboard/1", "", token).body["s1"], row["s1"]);
}

TEST_P(Api, PasswordChangeRevokesTheOtherSessionsOnly) {
  // The earlier session ended with the later sign-in already; the change keeps the one that
  // made it.
  std::string elsewhere = api.SignUp("09120000001", "old-pass");
  std::string mine =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "old-pass"}})
          .body["token"];
  json change = {
      {"username", "09120000001"}, {"old_password", "wrong"}, {"new_password", "new-pass"}};
  // A wrong old password is refused but does not end the session: the next call succeeds with the
  // same token.
  EXPECT_EQ(api.Post("/v1/accounts/password", change, mine).status, 401);
  change["old_password"] = "old-pass";
  EXPECT_EQ(api.Post("/v1/accounts/password", change, mine).status, 204);
  // Has to be checked before the logins below, since a successful sign-in ends the account's older
  // sessions, this one included.
  EXPECT_EQ(api.Player(mine)["name"], "09120000001");
  EXPECT_EQ(
      api.Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, elsewhere)
          .status,
      401);
  // The old password stops working at once. This refused login is followed by one with the new
  // password, which shows that the account itself is still usable.
  EXPECT_EQ(api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "old-pass"}})
                .status,
            401);
  EXPECT_EQ(api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "new-pass"}})
                .status,
            200);
}

TEST_P(Api, APasswordChangeNeedsTheAccountsOwnSession) {
  std::string mine = api.SignUp("09120000001", "old-pass");
  std::string other = api.SignUp("09120000002", "other-pass");
  const json change = {
      {"username", "09120000001"}, {"old_password", "old-pass"}, {"new_password", "new-pass"}};
  struct Case {
    const char* caller;
    std::string token;
  };
  // The old password in the request is right, so the refusals rest on the session alone. Knowing
  // the password is not enough, and neither is a valid session of a different account.
  const Case refused[] = {{"no session", ""},
                          {"an unknown token", "not-a-token"},
                          {"another account's session", other}};
  for (const Case& c : refused)
    EXPECT_EQ(api.Post("/v1/accounts/password", change, c.token).status, 401) << c.caller;
  // The sign-in ends `mine`; the change goes with the session it made.
  Answer login =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "old-pass"}});
  // Logging in with the old password also shows that none of the refused changes took effect.
  EXPECT_EQ(login.status, 200);
  EXPECT_EQ(api.Post("/v1/accounts/password", change, mine).status, 401);
  EXPECT_EQ(api.Post("/v1/accounts/password", change, login.body["token"]).status, 204);
}

// Lapsed sessions are removed on the server's schedule, with nobody signing in again.
class ShortSessions : public OnEachBackend {
 protected:
  // The extra settings are appended to the fast hashing ones, one per line. Sessions last one
  // second and the sweep runs every second, so the test need not wait long.
  LocalServer server{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) +
                         "server_session_lifetime_seconds = 1\nserver_session_sweep_seconds = 1\n",
                     GetParam()};
  ApiClient api{server};
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
  }
};

TEST_P(ShortSessions, LapsedSessionsAreRemovedOnASchedule) {
  // Two accounts are needed for two sessions, because a second sign-in to the same account would
  // replace the first.
  api.SignUp("09120000001");
  api.SignUp("09120000002");
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM sessions"), "2");
  std::string left = "2";
  // Polls for up to 60 * 100 ms = 6 seconds and stops as soon as the table is empty. The count
  // goes straight to the database, so no API request is there to trigger the removal.
  for (int i = 0; i < 60 && left != "0"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    left = server.Scalar("SELECT COUNT(*) FROM sessions");
  }
  EXPECT_EQ(left, "0");
}

TEST_P(Api, OnlyTheKeySelectsGamesitRows) {
  std::string token = api.SignUp("09120000001");
  struct Case {
    json filter;
    std::size_t rows;
  };
  // Row 1 exists, yet the empty filter and id 0 do not find it. A filter that matches nothing is
  // no error: the answer is 200 with an empty array, the same as for the absent id 9.
  const Case cases[] = {{{{"id", 1}}, 1}, {{{"id", 0}}, 0}, {json::object(), 0}, {{{"id", 9}}, 0}};
  for (const Case& c : cases) {
    Answer a =
        api.Post("/v1/rows/query", {{"api", "player/gamesit/"}, {"filter", c.filter}}, token);
    EXPECT_EQ(a.status, 200) << c.filter.dump();
    EXPECT_EQ(a.body.size(), c.rows) << c.filter.dump();
  }
}

TEST_P(Api, ADatabaseOfANewerSchemaIsRefused) {
  server.Stop();
  server.Exec(GetParam() == Backend::Sqlite ? "PRAGMA user_version=99"
                                            : "UPDATE schema_version SET version = 99");
  EXPECT_FALSE(server.Restart());
}

// Each fixture needs its own instantiation, since the TEST_P bodies have no backend to run on
// without one; a further fixture in this suite needs another such line.
CORVEX_ON_EACH_BACKEND(Api);
CORVEX_ON_EACH_BACKEND(ShortSessions);

}  // namespace
