// The operator commands, run on the database of a live server.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

// The members are built in the order they are declared, so `server` must stand before `api`, which
// takes its port from it. GoogleTest makes a new fixture for each test, so the accounts and
// balances of one test never reach the next.
class Admin : public OnEachBackend {
 protected:
  void SetUp() override {
    // The skip has to come before the start check: it returns from SetUp, so a backend that cannot
    // run here is reported as skipped and not as a failed start.
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
    token = api.SignUp("09120000001");
  }
  LocalServer server{CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam()};
  ApiClient api{server};
  std::string token;
};

TEST_P(Admin, GamesitSetsOrCreatesASettingsRow) {
  // A fresh database already holds row 1 with 114 and 0, so the command reports old and new
  // values; row 7 does not exist yet and is created.
  EXPECT_EQ(server.Admin("gamesit 1 111 50"),
            "gamesit 1: upcondition 114 -> 111, warncondition 0 -> 50\n");
  EXPECT_EQ(server.Admin("gamesit 7 404 300"),
            "gamesit 7 created: upcondition 404, warncondition 300\n");
  // Reads through the API, so the running server has to see what the command wrote. A missing row
  // comes back as an empty array; the null value returned then makes the caller's comparison fail
  // instead of indexing past the end.
  auto row = [&](int id) {
    Answer rows =
        api.Post("/v1/rows/query", {{"api", "player/gamesit/"}, {"filter", {{"id", id}}}}, token);
    EXPECT_EQ(rows.body.size(), 1u) << id;
    return rows.body.empty() ? nlohmann::json() : rows.body[0];
  };
  EXPECT_EQ(row(1)["upcondition"], 111);
  EXPECT_EQ(row(7)["warncondition"], 300);
}

TEST_P(Admin, BalancesBansAndPayouts) {
  // The balances run on through the whole test: diamonds go 0, 3, -1 (ban), 0 (unban), 5, and gold
  // goes 0, 150, 110.
  EXPECT_EQ(server.Admin("grant 09120000001 150 3"),
            "09120000001: gold 0 -> 150, diamond 0 -> 3\n");
  // A ban is stored as -1 in the diamond field itself, so the 3 diamonds are lost: the unban below
  // returns 0, not 3.
  EXPECT_EQ(server.Admin("ban 09120000001"), "09120000001 banned: diamond 3 -> -1\n");
  EXPECT_EQ(api.Player(token)["diamond"], -1);
  // The ban is the operator's: a banned player's whole-row write cannot lift it.
  auto writeDiamonds = [&](int diamonds) {
    // Gold is sent along because a whole-row write sets a field that is left out to 0.
    return api
        .Put("/v1/rows",
             {{"api", "player/data/"}, {"record", {{"gold", 150}, {"diamond", diamonds}}}}, token)
        .status;
  };
  // The write is answered with 200 even though its diamonds are dropped, so only reading the row
  // back shows that.
  ASSERT_EQ(writeDiamonds(5), 200);
  EXPECT_EQ(api.Player(token)["diamond"], -1);
  EXPECT_EQ(api.Player(token)["gold"], 150);
  // A banned account books nothing.
  EXPECT_EQ(api.Post("/v1/spins", {{"key", "s"}}, token).status, 409);
  EXPECT_EQ(server.Admin("unban 09120000001"), "09120000001 unbanned: diamond -1 -> 0\n");
  EXPECT_EQ(api.Player(token)["gold"], 150);
  // Diamonds are the server's: a write keeps them, a grant adds them.
  ASSERT_EQ(writeDiamonds(5), 200);
  EXPECT_EQ(api.Player(token)["diamond"], 0);
  server.Admin("grant 09120000001 0 5");
  EXPECT_EQ(api.Player(token)["diamond"], 5);

  int status = 0;
  server.Admin("paid 09120000001", &status);
  EXPECT_EQ(status, 1);  // no request open
  // A request as the app makes it: the server takes the gold off and opens it.
  ASSERT_EQ(
      api.Post("/v1/payouts",
               {{"key", "p"}, {"gold", 40}, {"card", "1"}, {"name", "A"}, {"phone", "1"}}, token)
          .status,
      201);
  // The gold left when the request was opened, 150 - 40 = 110; marking it paid moves wd_condition
  // from 1 to 2.
  EXPECT_EQ(api.Player(token)["gold"], 110);
  EXPECT_EQ(server.Admin("paid 09120000001", &status),
            "09120000001: payout of 40 gold paid, wd_condition 1 -> 2\n");
  EXPECT_EQ(status, 0);
  Answer w =
      api.Post("/v1/rows/one", {{"api", "withdraw/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(w.body["wd_condition"], 2);
}

TEST_P(Admin, ListsAndShowsPlayersAndRefusesUnknownOnes) {
  std::string list = server.Admin("players");
  EXPECT_NE(list.find("09120000001"), std::string::npos);
  EXPECT_NE(list.find("1 accounts"), std::string::npos);
  std::string shown = server.Admin("show 09120000001");
  for (const char* part :
       {"player: {", "purchase: {", "withdraw: {", "sessionid: {", "\"inGame\":\"NewUser\""})
    EXPECT_NE(shown.find(part), std::string::npos) << part;
  EXPECT_EQ(shown.find("password"), std::string::npos);

  int status = 0;
  // Status 1 stands for a well-formed command on an account that does not exist, status 2 for
  // words that cannot be run: an amount that is no number, a missing argument, an unknown command.
  for (const char* words : {"grant 0912 1 1", "ban 0912", "show 0912"}) {
    server.Admin(words, &status);
    EXPECT_EQ(status, 1) << words;
  }
  for (const char* words : {"grant 09120000001 lots 1", "gamesit 1 2", "explode"}) {
    server.Admin(words, &status);
    EXPECT_EQ(status, 2) << words;
  }
}

CORVEX_ON_EACH_BACKEND(Admin);

TEST(PasswordStorage, PasswordsAreArgon2idHashesAtTheProductionCost) {
  // Started without kFastHashing, unlike the fixture's server, since the cost written in the
  // stored hash is what is tested.
  LocalServer server(CORVEX_SERVER_BIN, "");
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  api.SignUp("09120000001", "secret-password");
  std::string stored = server.Scalar("SELECT password FROM users");
  // rfind with position 0 matches only at the start, so this is a prefix check. Argon2 counts m in
  // KiB: 19456 is 19 MiB.
  EXPECT_EQ(stored.rfind("$argon2id$v=19$m=19456,t=2,", 0), 0u) << stored;
  EXPECT_EQ(stored.find("secret-password"), std::string::npos);
  // hex() writes two digits per byte, so 64 characters mean a 32-byte value.
  std::string token = server.Scalar("SELECT hex(token_hash) FROM sessions");
  EXPECT_EQ(token.size(), 64u);
}

}  // namespace
