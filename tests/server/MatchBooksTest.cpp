// Match tickets and results against a server whose verifier the test scripts: a ticket takes its
// price once and answers the server's own flags and seed; a result pays only a replayed win,
// once, whatever is lost, late, repeated or reordered and across a restart; used, expired and
// other players' tickets and logs the verifier refuses pay nothing; the operator's views explain
// the books and flag what does not add up.

#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"
#include "BankServer.h"
#include "replay/MatchSetup.h"
#include "server/ServerSettings.h"

using namespace server_tests;

namespace {

std::string Base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}

const json kStake20 = {{"game", "dunk"}, {"mode", "staked"}, {"stake", 20}};

class Matches : public OnEachBackend {
 protected:
  BankServer server{GetParam()};
  ApiClient api{server.port()};
  std::string token;
  int keys = 0;

  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
    token = Player("09120000001", 100, 2);
  }
  /// A new player with this much gold and diamonds; returns its token.
  std::string Player(const std::string& name, int gold, int diamonds) {
    std::string t = api.SignUp(name);
    server.Admin("grant " + name + " " + std::to_string(gold) + " " + std::to_string(diamonds));
    return t;
  }
  std::string NewKey() { return "key-" + std::to_string(++keys); }
  /// A ticket, issued (as the server keeps it) ten minutes ago: the time its match took.
  Answer Ticket(json body, const std::string& key = "", const std::string& who = "") {
    body["key"] = key.empty() ? NewKey() : key;
    Answer t = api.Post("/v1/matches", body, who.empty() ? token : who);
    if (t.status == 201)
      server.Exec("UPDATE matches SET issued_at = " + std::to_string(std::time(nullptr) - 600) +
                  " WHERE id = " + std::to_string(t.body["match"].get<int64_t>()));
    return t;
  }
  Answer Result(int64_t match, const std::string& ticket, const std::string& log,
                const std::string& key, const json& more = json::object()) {
    json body = more;
    body["key"] = key;
    body["log"] = Base64(log);
    return api.Call(
        "POST", "/v1/matches/" + std::to_string(match) + "/result", body.dump(), "", true,
        ticket.empty() ? httplib::Headers{} : httplib::Headers{{"X-Corvex-Ticket", ticket}});
  }
  Answer Result(const Answer& ticket, const std::string& log, const std::string& key,
                const json& more = json::object()) {
    return Result(ticket.body["match"].get<int64_t>(), ticket.body["ticket"], log, key, more);
  }
  /// The stored money fields, as the answers give them.
  json Money(const std::string& who = "") {
    json row = api.Player(who.empty() ? token : who);
    json money;
    for (const char* f : {"gold", "diamond", "totalDget", "totalGbuy", "totalGwin", "totalGloos",
                          "totalMget", "dmodel"})
      money[f] = row[f];
    return money;
  }
  std::string Outcome(const Answer& ticket) {
    return server.Scalar("SELECT outcome FROM matches WHERE id = " +
                         std::to_string(ticket.body["match"].get<int64_t>()));
  }
};

TEST_P(Matches, ATicketTakesItsPriceOnceAndAWinPaysTheTablesPrize) {
  struct Case {
    const char* name;
    json ticket;
    int gold, diamond, totalGloos;  // after the ticket
    int prize, totalGwin;           // of a win, and the total after it
  };
  const Case cases[] = {
      {"a staked dunk", kStake20, 80, 2, -20, 36, 16},
      {"a one-diamond tower", {{"game", "tower"}, {"mode", "diamond"}}, 100, 1, 0, 7, 7},
      {"the king dunk for 2 gold", {{"game", "king"}, {"mode", "king"}}, 98, 2, 0, 1000, 1000},
      {"a free stack", {{"game", "stack"}, {"mode", "free"}}, 100, 2, 0, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string who = Player("0912100000" + std::to_string(n++), 100, 2);
    const int64_t before = std::time(nullptr);
    const Answer t = Ticket(c.ticket, "", who);
    ASSERT_EQ(t.status, 201) << t.text;
    EXPECT_EQ(t.body["ticket"].get<std::string>().size(), 64u);
    EXPECT_EQ(t.body["version"], replay::kGameVersion);
    EXPECT_GE(t.body["expires"].get<int64_t>(), before + 3600);
    EXPECT_EQ(t.body["player"], Money(who));
    EXPECT_EQ(Money(who)["gold"], c.gold);
    EXPECT_EQ(Money(who)["diamond"], c.diamond);
    EXPECT_EQ(Money(who)["totalGloos"], c.totalGloos);

    const Answer r = Result(t, "win 25 30.5", "result");
    ASSERT_EQ(r.status, 200) << r.text;
    EXPECT_EQ(r.body["outcome"], "win");
    EXPECT_EQ(r.body["score"], 25);
    EXPECT_EQ(r.body["prize"], c.prize);
    EXPECT_EQ(r.body["player"], Money(who));
    EXPECT_EQ(Money(who)["gold"], c.gold + c.prize);
    EXPECT_EQ(Money(who)["totalGwin"], c.totalGwin);
    EXPECT_EQ(Money(who)["totalGloos"], 0);
    // The verifier replayed it under the ticket's own setup.
    const replay::MatchSetup setup = server.verifier().setups().back();
    EXPECT_EQ(std::to_string(setup.seed), t.body["seed"].get<std::string>());
    EXPECT_EQ(setup.stake, c.ticket.value("stake", 0));
    EXPECT_EQ(setup.hardsit, t.body["hardsit"].get<bool>());
    EXPECT_EQ(setup.veteran, t.body["veteran"].get<bool>());
  }
}

TEST_P(Matches, TheFlagsAreWorkedOutFromWhatTheServerStores) {
  struct Case {
    const char* name;
    int warncondition;
    json ticket;
    bool hardsit, veteran;
  };
  const Case cases[] = {
      {"no warning", 0, kStake20, false, false},
      {"warning 300", 300, kStake20, true, false},
      // Net result -20 plus the prize 36 is below the stake 20: row 100 is hard only above it.
      {"warning 100 below the stake", 100, kStake20, false, false},
      {"the top stake", 300, {{"game", "dunk"}, {"mode", "staked"}, {"stake", 500}}, false, true},
      {"the king dunk at warning 200", 200, {{"game", "king"}, {"mode", "king"}}, true, false},
      {"the king dunk at warning 300", 300, {{"game", "king"}, {"mode", "king"}}, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string who = Player("0912200000" + std::to_string(n++), 600, 0);
    server.Admin("gamesit 1 114 " + std::to_string(c.warncondition));
    // A hostile flag in the request changes nothing.
    json ticket = c.ticket;
    ticket["hardsit"] = false;
    ticket["veteran"] = false;
    const Answer t = Ticket(ticket, "", who);
    ASSERT_EQ(t.status, 201) << t.text;
    EXPECT_EQ(t.body["hardsit"], c.hardsit);
    EXPECT_EQ(t.body["veteran"], c.veteran);
  }
  // The Gamesit row is the one the player's row names.
  server.Admin("gamesit 1 114 0");
  server.Admin("gamesit 7 114 300");
  ASSERT_EQ(
      api.Put("/v1/rows", {{"api", "player/data/"}, {"record", {{"gameup", 7}}}}, token).status,
      200);
  EXPECT_EQ(Ticket(kStake20).body["hardsit"], true);
}

// The browser build's ticket carries its own version, so that its log goes to the verifier of
// that build; a ticket that names none is the native build's.
TEST_P(Matches, ATicketNamesTheVersionOfTheBuildThatPlaysIt) {
  const std::uint32_t browser = replay::kGameVersion | replay::kWebBuild;
  json asked = kStake20;
  asked["version"] = browser;
  const Answer web = Ticket(asked);
  ASSERT_EQ(web.status, 201);
  EXPECT_EQ(web.body["version"], browser);
  asked["version"] = replay::kGameVersion;
  EXPECT_EQ(Ticket(asked).body["version"], replay::kGameVersion);
  EXPECT_EQ(Ticket(kStake20).body["version"], replay::kGameVersion);
}

TEST_P(Matches, TicketsThePlayerCannotPayOrThatDoNotExistTakeNothing) {
  struct Case {
    const char* name;
    json ticket;
    int status;
  };
  const Case cases[] = {
      {"a stake above the gold", {{"game", "dunk"}, {"mode", "staked"}, {"stake", 200}}, 409},
      {"a stake off the ladder", {{"game", "dunk"}, {"mode", "staked"}, {"stake", 30}}, 400},
      {"a staked game without a stake", {{"game", "tower"}, {"mode", "staked"}}, 400},
      {"a negative stake", {{"game", "dunk"}, {"mode", "staked"}, {"stake", -20}}, 400},
      {"the king dunk as a staked game",
       {{"game", "king"}, {"mode", "staked"}, {"stake", 20}},
       400},
      {"another game in the king mode", {{"game", "dunk"}, {"mode", "king"}}, 400},
      {"an unknown game", {{"game", "chess"}, {"mode", "free"}}, 400},
      {"advertisements that were never watched", {{"game", "king"}, {"mode", "kingad"}}, 409},
      {"a game version this server does not play",
       {{"game", "dunk"}, {"mode", "free"}, {"version", replay::kGameVersion + 1}},
       409},
      {"a game version as text", {{"game", "dunk"}, {"mode", "free"}, {"version", "2"}}, 409},
  };
  const json before = Money();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ticket(c.ticket).status, c.status);
    EXPECT_EQ(Money(), before);
  }
  // Two diamonds pay for two one-diamond games, not a third.
  const json diamond = {{"game", "stack"}, {"mode", "diamond"}};
  EXPECT_EQ(Ticket(diamond).status, 201);
  EXPECT_EQ(Ticket(diamond).status, 201);
  EXPECT_EQ(Ticket(diamond).status, 409);
  EXPECT_EQ(Money()["diamond"], 0);
  EXPECT_EQ(api.Post("/v1/matches", {{"key", "k"}, {"game", "dunk"}, {"mode", "free"}}).status,
            401);
  EXPECT_EQ(api.Post("/v1/matches", {{"game", "dunk"}, {"mode", "free"}}, token).status, 400);
}

TEST_P(Matches, OnlyAReplayedWinPaysAndEveryOtherResultIsKeptAsItWas) {
  struct Case {
    const char* name;
    std::string log;
    json more;
    int status;
    const char* outcome;  // as stored
    int gold;             // after the result
  };
  const Case cases[] = {
      {"a replayed win", "win 12 40", {}, 200, "win", 116},
      {"a replayed loss", "loss 3 20", {}, 200, "loss", 80},
      {"a claimed win whose log loses", "loss 3 20", {{"claimed", "win"}}, 200, "loss", 80},
      {"a log the verifier refuses", "frame time 0.5 s out of bounds", {}, 409, "refused", 80},
      {"a log longer than the time since its ticket", "win 12 100000", {}, 409, "refused", 80},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "0912300000" + std::to_string(n++);
    const std::string who = Player(name, 100, 0);
    const Answer t = Ticket(kStake20, "", who);
    const Answer first = Result(t, c.log, "r", c.more);
    EXPECT_EQ(first.status, c.status) << first.text;
    if (c.status == 200) {
      EXPECT_EQ(first.body["outcome"], c.outcome);
    }
    EXPECT_EQ(Outcome(t), c.outcome);
    EXPECT_EQ(Money(who)["gold"], c.gold);
    // The same result again, under its key or with its log, gets the same answer and books
    // nothing; any other result of the ticket is refused.
    for (const char* key : {"r", "resent"}) {
      const Answer again = Result(t, c.log, key, c.more);
      EXPECT_EQ(again.status, first.status) << key;
      EXPECT_EQ(again.body, first.body) << key;
    }
    EXPECT_EQ(Result(t, "win 30 10", "other").status, 409);
    EXPECT_EQ(Money(who)["gold"], c.gold);
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE source = 'prize' AND field = 'gold' "
                            "AND ref = " +
                            std::to_string(t.body["match"].get<int64_t>())),
              c.gold == 116 ? "1" : "0");
    const std::string listed = server.Admin("matches " + name);
    EXPECT_NE(listed.find(c.outcome), std::string::npos) << listed;
    EXPECT_EQ(listed.find("FLAGGED") != std::string::npos, c.more.contains("claimed")) << listed;
  }
}

TEST_P(Matches, UsedExpiredAndOtherPlayersTicketsPayNothing) {
  const std::string other = Player("09120000002", 100, 0);
  const Answer mine = Ticket(kStake20);
  const Answer theirs = Ticket(kStake20, "", other);
  // Their ticket does not open my match, nor does no ticket or an invented one.
  EXPECT_EQ(Result(mine.body["match"], theirs.body["ticket"], "win 1 1", "a").status, 409);
  EXPECT_EQ(Result(mine.body["match"], "", "win 1 1", "a").status, 401);
  EXPECT_EQ(Result(mine.body["match"], std::string(64, 'a'), "win 1 1", "a").status, 409);
  EXPECT_EQ(Result(999999, mine.body["ticket"], "win 1 1", "a").status, 409);
  EXPECT_EQ(Outcome(mine), "open");
  // A body that is not base64 is refused before anything is looked at.
  EXPECT_EQ(
      api.Call("POST", "/v1/matches/" + std::to_string(mine.body["match"].get<int>()) + "/result",
               json{{"key", "a"}, {"log", "not base64!"}}.dump(), "", true,
               {{"X-Corvex-Ticket", mine.body["ticket"]}})
          .status,
      400);
  // Used: my ticket pays my result once.
  EXPECT_EQ(Result(mine, "win 1 1", "a").status, 200);
  EXPECT_EQ(Result(mine, "win 2 1", "b").status, 409);
  EXPECT_EQ(Money()["gold"], 116);

  // Expired: a result past the expiry is refused and the match is a loss; an expired ticket
  // nobody answered is booked as a loss at the player's next ticket.
  const Answer late = Ticket(kStake20);
  const Answer forgotten = Ticket(kStake20, "", other);
  server.Exec("UPDATE matches SET expires_at = 1 WHERE id IN (" +
              std::to_string(late.body["match"].get<int64_t>()) + ", " +
              std::to_string(forgotten.body["match"].get<int64_t>()) + ")");
  const Answer refused = Result(late, "win 1 1", "c");
  EXPECT_EQ(refused.status, 409);
  EXPECT_NE(refused.text.find("expired"), std::string::npos) << refused.text;
  EXPECT_EQ(Outcome(late), "expired");
  EXPECT_EQ(Money()["gold"], 96);
  EXPECT_EQ(Outcome(forgotten), "open");
  ASSERT_EQ(Ticket({{"game", "dunk"}, {"mode", "free"}}, "", other).status, 201);
  EXPECT_EQ(Outcome(forgotten), "expired");
  EXPECT_EQ(Money(other)["gold"], 60);
}

TEST_P(Matches, LostLateAndRepeatedAnswersBookOnce) {
  // The ticket's answer is lost twice: the app sends the same key three times.
  std::vector<Answer> tickets;
  for (int i = 0; i < 3; ++i) tickets.push_back(Ticket(kStake20, "one ticket"));
  for (const Answer& t : tickets) {
    ASSERT_EQ(t.status, 201) << t.text;
    EXPECT_EQ(t.body["match"], tickets[0].body["match"]);
    EXPECT_EQ(t.body["seed"], tickets[0].body["seed"]);
  }
  EXPECT_NE(tickets[0].body["ticket"], tickets[2].body["ticket"]);
  EXPECT_EQ(Money()["gold"], 80);
  // A key is one booking's: it cannot answer another kind.
  EXPECT_EQ(api.Post("/v1/spins", {{"key", "one ticket"}}, token).status, 409);

  // Results reordered: the later ticket's result arrives first.
  const Answer second = Ticket(kStake20);
  EXPECT_EQ(Result(second, "loss 1 1", "second").status, 200);

  // The result is sent by the app while its earlier send is still on its way: eight at once,
  // each opened by one of the ticket's secrets.
  std::vector<Answer> results(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      ApiClient own(server.port());
      json body = {{"key", "the result"}, {"log", Base64("win 9 10")}};
      results[i] = own.Call(
          "POST",
          "/v1/matches/" + std::to_string(tickets[0].body["match"].get<int64_t>()) + "/result",
          body.dump(), "", true, {{"X-Corvex-Ticket", tickets[i % 3].body["ticket"]}});
    });
  for (auto& t : threads) t.join();
  for (const Answer& r : results) {
    EXPECT_EQ(r.status, 200) << r.text;
    EXPECT_EQ(r.body["prize"], 36);
  }
  EXPECT_EQ(Money()["gold"], 100 - 20 - 20 + 36);
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE source = 'prize' AND field = 'gold'"),
            "1");
}

TEST_P(Matches, AResultIsPayableAcrossARestartAndAfterASignInElsewhere) {
  const Answer t = Ticket(kStake20);
  ASSERT_TRUE(server.Restart());
  // The player signs in elsewhere and changes the password there: every other session ends.
  const std::string elsewhere =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}})
          .body["token"];
  ASSERT_EQ(api.Post("/v1/accounts/password",
                     {{"username", "09120000001"},
                      {"old_password", "secret1"},
                      {"new_password", "secret2"}},
                     elsewhere)
                .status,
            204);
  EXPECT_EQ(
      api.Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token).status,
      401);
  const Answer r = Result(t, "win 5 20", "r");
  ASSERT_EQ(r.status, 200) << r.text;
  EXPECT_EQ(r.body["player"]["gold"], 116);
  // Its answer lost in a second restart: the resend gets the same answer.
  ASSERT_TRUE(server.Restart());
  const Answer again = Result(t, "win 5 20", "r");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body, r.body);
}

TEST_P(Matches, BookingsMadeAtOnceAreEachKept) {
  // Tickets through the server and grants by the operator, at the same time on one account.
  server.Admin("grant 09120000001 10000 0");
  std::thread operatorGrants([&] {
    for (int i = 0; i < 20; ++i) server.Admin("grant 09120000001 7 0");
  });
  std::vector<std::thread> apps;
  std::atomic<int> issued{0};
  for (int a = 0; a < 4; ++a)
    apps.emplace_back([&, a] {
      ApiClient own(server.port());
      for (int i = 0; i < 5; ++i) {
        json body = kStake20;
        body["key"] = "app" + std::to_string(a) + "-" + std::to_string(i);
        if (own.Post("/v1/matches", body, token).status == 201) ++issued;
      }
    });
  for (auto& t : apps) t.join();
  operatorGrants.join();
  EXPECT_EQ(issued.load(), 20);
  EXPECT_EQ(Money()["gold"], 100 + 10000 + 20 * 7 - 20 * 20);
  EXPECT_EQ(Money()["totalGloos"], -20 * 20);
  EXPECT_NE(server.Admin("payouts").find("open payout requests: 0"), std::string::npos);
}

TEST_P(Matches, TheOperatorSeesTheBooksExplainedAndEveryDifferenceFlagged) {
  // An honest account: a grant, a win, a loss, a payout.
  const Answer win = Ticket(kStake20);
  ASSERT_EQ(Result(win, "win 8 30", "w").status, 200);
  const Answer loss = Ticket(kStake20);
  ASSERT_EQ(Result(loss, "loss 2 10", "l").status, 200);
  ASSERT_EQ(
      api.Post("/v1/payouts",
               {{"key", "p"}, {"gold", 50}, {"card", "1234"}, {"name", "A"}, {"phone", "1"}}, token)
          .status,
      201);
  std::string review = server.Admin("payouts");
  EXPECT_NE(review.find("09120000001: 50 gold"), std::string::npos) << review;
  EXPECT_NE(review.find("granted 100, bought 0, won 36, stakes 40, spun 0, paid out 50"),
            std::string::npos)
      << review;
  EXPECT_NE(review.find("explained by the ledger"), std::string::npos) << review;
  EXPECT_EQ(review.find("CHECK"), std::string::npos) << review;

  // Gold that no booking moved (written into the database behind the books) is flagged.
  server.Exec("UPDATE player SET gold = gold + 1000");
  review = server.Admin("payouts");
  EXPECT_NE(review.find("CHECK: not explained by the ledger"), std::string::npos) << review;
  EXPECT_NE(review.find("gold 1046 stored, the ledger leaves 46"), std::string::npos) << review;

  // A claimed win whose log loses, and a win rate above 90 % over 30 matches.
  const std::string lucky = Player("09120000003", 1000, 0);
  const Answer liar = Ticket(kStake20, "", lucky);
  ASSERT_EQ(Result(liar, "loss 1 5", "x", {{"claimed", "win"}}).status, 200);
  for (int i = 0; i < 30; ++i) {
    const Answer t = Ticket({{"game", "tower"}, {"mode", "free"}}, "", lucky);
    ASSERT_EQ(Result(t, "win 12 20", "w").status, 200);
  }
  EXPECT_NE(server.Admin("outliers").find("09120000003: 30 wins of 30 tower free 0"),
            std::string::npos);
  const std::string listed = server.Admin("matches 09120000003");
  EXPECT_NE(listed.find("win rate tower free 0: 30 of 30  OUTLIER"), std::string::npos) << listed;
  EXPECT_NE(listed.find("win rate dunk staked 20: 0 of 1\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("FLAGGED"), std::string::npos) << listed;
  ASSERT_EQ(
      api.Post("/v1/payouts",
               {{"key", "p"}, {"gold", 10}, {"card", "1"}, {"name", "B"}, {"phone", "1"}}, lucky)
          .status,
      201);
  review = server.Admin("payouts");
  EXPECT_NE(review.find("1 claimed wins whose logs lose"), std::string::npos) << review;
  EXPECT_NE(review.find("30 wins of 30 tower free 0"), std::string::npos) << review;
}

CORVEX_ON_EACH_BACKEND(Matches);

TEST(MatchSeeds, AFixedSeedServesScriptedRunsOnThisMachineOnly) {
  server::ServerSettings fixed;
  fixed.fixedSeed = 7;
  BankServer server(testing_support::Backend::Sqlite, fixed);
  ASSERT_TRUE(server.started());
  ApiClient api(server.port());
  const std::string token = api.SignUp("09120000001");
  for (const char* key : {"a", "b"}) {
    const Answer t =
        api.Post("/v1/matches", {{"key", key}, {"game", "stack"}, {"mode", "free"}}, token);
    EXPECT_EQ(t.body["seed"], "7");
  }
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  };
  const Case cases[] = {
      {{"--listen", "127.0.0.1:0"}, true},
      {{"--listen", "localhost:0"}, true},
      {{"--listen", "0.0.0.0:0"}, false},
      {{"--listen", "192.168.1.5:8470"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    testing_support::TempDir dir;
    const std::string config = dir.File("s.toml");
    FILE* f = std::fopen(config.c_str(), "w");
    std::fputs("server_fixed_seed = 7\n", f);
    std::fclose(f);
    std::vector<std::string> args = {"--config", config};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> rest;
    bool accepted = true;
    try {
      server::SettingsFromArgs(args, rest);
    } catch (const std::runtime_error&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, c.accepted);
  }
  // Without the setting every ticket draws its own seed.
  BankServer drawing(testing_support::Backend::Sqlite);
  ApiClient other(drawing.port());
  const std::string t2 = other.SignUp("09120000001");
  const Answer a =
      other.Post("/v1/matches", {{"key", "a"}, {"game", "stack"}, {"mode", "free"}}, t2);
  const Answer b =
      other.Post("/v1/matches", {{"key", "b"}, {"game", "stack"}, {"mode", "free"}}, t2);
  EXPECT_NE(a.body["seed"], b.body["seed"]);
}

}  // namespace
