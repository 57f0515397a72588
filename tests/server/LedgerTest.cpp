// The server's books against a client that writes whatever it likes: no Player or Withdraw write
// moves money, a spin, a reward, a payout, a grant and a claim are booked by the server once
// whatever is repeated, and every booking survives the whole-row writes an app sends meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"
#include "records/SpinPrizes.h"
#include "server/base/HttpError.h"
#include "server/books/Ledger.h"
#include "server/storage/Storage.h"
#include "support/LocalDevShop.h"
#include "support/TempDir.h"

using namespace server_tests;
using testing_support::LocalDevShop;
using testing_support::LocalServer;

namespace {

// The fields that must move only by a booking. Money() copies them into one object, so a single
// comparison covers all eight; dmodel is among them because it holds the record of the last spin,
// which a client must not rewrite either.
const char* const kMoneyFields[] = {"gold",      "diamond",    "totalDget", "totalGbuy",
                                    "totalGwin", "totalGloos", "totalMget", "dmodel"};

// Each test runs once per storage backend, with a shop, a server and one signed-up player of its
// own. The order of the members matters: the server's settings are built from the running shop,
// and the client needs the server, so shop comes first, then server, then api.
class Books : public OnEachBackend {
 protected:
  LocalDevShop shop{CORVEX_DEVSHOP_BIN};
  // The cap of 3 rewards a day is what the steps of the reward test count down from; changing it
  // here changes their expected numbers.
  LocalServer server{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines() +
                         "server_rewards_per_day = 3\n",
                     GetParam()};
  ApiClient api{server};
  std::string token;
  // The availability check comes first so that a backend missing on this machine skips the test
  // instead of failing the asserts after it. The new account starts with no gold, which the tests
  // rely on for their sums.
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(shop.started());
    ASSERT_TRUE(server.started());
    token = api.SignUp("09120000001");
  }
  // Reads the row through the API afresh on every call, so a value kept from before an action can
  // be compared with a later call.
  json Money() {
    json row = api.Player(token);
    json money;
    for (const char* f : kMoneyFields) money[f] = row[f];
    return money;
  }
  // Threads pass a client of their own rather than share api. The token stays the same, so every
  // writer aims at the same player's row.
  Answer WritePlayer(const json& record, ApiClient* client = nullptr) {
    return (client ? *client : api)
        .Put("/v1/rows", {{"api", "player/data/"}, {"record", record}}, token);
  }
  // The key names the booking: sending the same key again stands for a resend after a lost answer,
  // while a new key asks for another payout.
  Answer Payout(const std::string& key, int gold, const std::string& card = "6037990011112222") {
    return api.Post(
        "/v1/payouts",
        {{"key", key}, {"gold", gold}, {"card", card}, {"name", "Ali"}, {"phone", "09120000001"}},
        token);
  }
};

TEST_P(Books, NoPlayerWriteRaisesGoldOrDiamonds) {
  const json zero = Money();
  ASSERT_EQ(zero["gold"], 0);
  struct Case {
    const char* name;
    json record;
  };
  const Case cases[] = {
      {"one gold more", {{"gold", 1}}},
      {"a forged top-stake win",
       {{"gold", 1005}, {"totalGwin", 505}, {"inGame", "DunkG-win-500 - 1405/10/11 12:00"}}},
      {"the most diamonds there are", {{"diamond", 2147483647}}},
      {"every total",
       {{"totalGbuy", 500}, {"totalMget", 9}, {"totalDget", 5}, {"totalGwin", 1000}}},
      {"falling totals", {{"totalGloos", -500}, {"totalGwin", -7}}},
      {"the spin date cleared for another spin", {{"dmodel", "pc/5/0/2000-01-01 10:00:00"}}},
      {"below zero", {{"gold", -5}, {"diamond", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json record = c.record;
    record["name"] = c.name;  // the app's own fields are stored
    const Answer a = WritePlayer(record);
    EXPECT_EQ(a.status, 200) << a.text;
    // The forged write is answered with 200 and the unchanged books, not with an error. The
    // comparison is of whole objects, so the answer's player part must hold exactly the fields of
    // kMoneyFields.
    EXPECT_EQ(a.body["player"], zero);
    EXPECT_EQ(Money(), zero);
    // Shows that the write did reach the row; without this, a server that dropped the whole record
    // would pass the money checks too.
    EXPECT_EQ(api.Player(token)["name"], c.name);
  }
  // Many writes, one after another and from many connections at once.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(WritePlayer({{"gold", 1005 * (i + 1)}}).status, 200);
  std::vector<std::thread> writers;
  std::atomic<int> answered{0};
  // The threads only count their successes, and the check follows the joins: 8 writers with 50
  // writes each must give 400.
  for (int t = 0; t < 8; ++t)
    writers.emplace_back([&, t] {
      ApiClient own(server);
      for (int i = 0; i < 50; ++i)
        if (WritePlayer({{"gold", 1005 + i}, {"diamond", t + i}, {"totalGbuy", i}}, &own).status ==
            200)
          ++answered;
    });
  for (auto& w : writers) w.join();
  EXPECT_EQ(answered.load(), 400);
  EXPECT_EQ(Money(), zero);
  // Neither the sign-up nor any of the writes above leaves a ledger entry, so the unchanged totals
  // are not the sum of bookings that cancel out.
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger"), "0");
}

TEST_P(Books, AWithdrawWriteNeitherOpensARequestNorChangesAnOpenOne) {
  server.Admin("grant 09120000001 100 0");
  auto writeWithdraw = [&](const json& record) {
    return api.Put("/v1/rows", {{"api", "withdraw/data/"}, {"record", record}}, token).status;
  };
  // The request of the app before: a row with the request in it. Nothing is opened or taken.
  ASSERT_EQ(writeWithdraw({{"value", 100}, {"wd_condition", 1}, {"last", 0}, {"total", 100}}), 200);
  Answer w =
      api.Post("/v1/rows/one", {{"api", "withdraw/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(w.body["wd_condition"], 0);
  EXPECT_EQ(w.body["value"], 0);
  EXPECT_EQ(Money()["gold"], 100);

  ASSERT_EQ(Payout("p", 60).status, 201);
  // Tries to shrink the open request from 60 to 1, close it and send it to another card. Value,
  // condition, card number and card name must stay as the payout booked them.
  ASSERT_EQ(writeWithdraw({{"value", 1},
                           {"wd_condition", 0},
                           {"cardno", "9999"},
                           {"cardname", "Mallory"},
                           {"phoneno", "09129999999"}}),
            200);
  w = api.Post("/v1/rows/one", {{"api", "withdraw/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(w.body["value"], 60);
  EXPECT_EQ(w.body["wd_condition"], 1);
  EXPECT_EQ(w.body["cardno"], "6037990011112222");
  EXPECT_EQ(w.body["cardname"], "Ali");
  EXPECT_EQ(w.body["phoneno"], "09129999999") << "the phone is the player's to correct";
}

TEST_P(Books, PayoutsTakeTheGoldAndOpenTheRequestInOneBooking) {
  server.Admin("grant 09120000001 100 0");
  EXPECT_EQ(Payout("none", 0).status, 400);
  EXPECT_EQ(Payout("too much", 101).status, 409);
  const Answer a = Payout("first", 40);
  ASSERT_EQ(a.status, 201) << a.text;
  EXPECT_EQ(a.body["player"], Money());
  EXPECT_EQ(Money()["gold"], 60);
  EXPECT_EQ(Money()["totalMget"], 40);
  EXPECT_EQ(a.body["withdraw"]["value"], 40);
  EXPECT_EQ(a.body["withdraw"]["wd_condition"], 1);
  EXPECT_EQ(a.body["withdraw"]["last"], 0);
  EXPECT_EQ(a.body["withdraw"]["total"], 40);
  // Its answer lost: the same key again takes nothing more.
  const Answer again = Payout("first", 40);
  // The resend gets 201 although a request is now open, so a known key has to be answered from its
  // booking before the rule of one open request applies.
  EXPECT_EQ(again.status, 201);
  EXPECT_EQ(again.body["withdraw"], a.body["withdraw"]);
  EXPECT_EQ(Money()["gold"], 60);
  // The 60 gold left would cover these 10, so the refusal can only come from the request still
  // being open.
  EXPECT_EQ(Payout("second", 10).status, 409) << "one request is open at a time";
  // Closes the first request; without it the third payout would be refused like the second.
  server.Admin("paid 09120000001");
  const Answer next = Payout("third", 20);
  ASSERT_EQ(next.status, 201);
  // After the paid 40, the new request of 20 carries last = 40 and total = 40 + 20 = 60, and the
  // gold falls from 60 to 40.
  EXPECT_EQ(next.body["withdraw"]["last"], 40);
  EXPECT_EQ(next.body["withdraw"]["total"], 60);
  EXPECT_EQ(Money()["gold"], 40);
  EXPECT_EQ(Money()["totalMget"], 60);
}

TEST_P(Books, TheServerDrawsTheSpinAndPaysItOncePerDay) {
  const Answer s = api.Post("/v1/spins", {{"key", "today"}, {"device", "pc"}}, token);
  ASSERT_EQ(s.status, 201) << s.text;
  const int sector = s.body["sector"];
  ASSERT_GE(sector, 0);
  ASSERT_LT(sector, 12);
  // The sector is drawn at random, so the expected prize is looked up in the shared table. The two
  // asserts above keep the index within its 12 entries.
  const records::SpinPrize& prize = records::kSpinPrizes[static_cast<size_t>(sector)];
  const bool gold = prize.kind == records::SpinPrize::Kind::Gold;
  const bool diamond = prize.kind == records::SpinPrize::Kind::Diamond;
  EXPECT_EQ(s.body["gold"], gold ? prize.amount : 0);
  EXPECT_EQ(s.body["diamond"], diamond ? prize.amount : 0);
  EXPECT_EQ(s.body["player"], Money());
  EXPECT_EQ(Money()["gold"], gold ? prize.amount : 0);
  EXPECT_EQ(Money()["totalGwin"], gold ? prize.amount : 0);
  EXPECT_EQ(Money()["diamond"], diamond ? prize.amount : 0);
  const std::string record = Money()["dmodel"];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Sector 5 must give a record starting with pc/5/1/ and the day of the answer; what follows is
  // not compared.
  EXPECT_EQ(
      record.rfind("pc/" + std::to_string(sector) + "/1/" + s.body["day"].get<std::string>(), 0),
      0u)
      << record;
  // The same spin again is answered the same; another one today is refused.
  EXPECT_EQ(api.Post("/v1/spins", {{"key", "today"}}, token).body["sector"], sector);
  EXPECT_EQ(api.Post("/v1/spins", {{"key", "again"}}, token).status, 409);
  EXPECT_EQ(Money()["dmodel"], record);
  // The next day (the stored spin moved back a day) spins again.
  server.Exec("UPDATE spins SET day = '2000-01-01'");
  // The key has to be new: under the key of the first spin the request would count as a resend of
  // it.
  EXPECT_EQ(api.Post("/v1/spins", {{"key", "tomorrow"}}, token).status, 201);
}

TEST_P(Books, RewardsStopAtTheDailyCapAndAnAdvertisementOpensOneKingGame) {
  const json king = {{"game", "king"}, {"mode", "kingad"}};
  EXPECT_EQ(
      api.Post("/v1/matches", {{"key", "k0"}, {"game", "king"}, {"mode", "kingad"}}, token).status,
      409);
  struct Step {
    const char* key;
    const char* kind;
    int status, left;
  };
  // With a cap of 3, r1 leaves 2, its resend still 2, r2 leaves 1 and r3 leaves 0, so r4 is
  // refused. Both kinds draw on the same cap.
  const Step steps[] = {
      {"r1", "ad", 201, 2},   {"r1", "ad", 201, 2},  // a resent reward counts once
      {"r2", "free", 201, 1}, {"r3", "ad", 201, 0}, {"r4", "ad", 409, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    const Answer a =
        api.Post("/v1/rewards", {{"key", s.key}, {"kind", s.kind}, {"game", "king"}}, token);
    EXPECT_EQ(a.status, s.status) << a.text;
    if (s.status == 201) {
      EXPECT_EQ(a.body["left"], s.left);
    }
  }
  // The cap is already used up here, yet an unknown kind gets 400 rather than 409.
  EXPECT_EQ(
      api.Post("/v1/rewards", {{"key", "r5"}, {"kind", "gold"}, {"game", "king"}}, token).status,
      400);
  // The advertisements watched open one king game, which takes them.
  EXPECT_EQ(
      api.Post("/v1/matches", {{"key", "k1"}, {"game", "king"}, {"mode", "kingad"}}, token).status,
      201);
  // Two advertisements were rewarded, r1 and r3, and the one ticket took them both, so a second
  // king game finds none left.
  EXPECT_EQ(
      api.Post("/v1/matches", {{"key", "k2"}, {"game", "king"}, {"mode", "kingad"}}, token).status,
      409);
  EXPECT_EQ(Money()["gold"], 0);
}

TEST_P(Books, GrantsClaimsAndPayoutsSurviveTheWritesOfARunningApp) {
  // The app writes its whole row over and over, as it does, from what it last read: 0 gold.
  std::atomic<bool> done{false};
  std::atomic<int> writes{0};
  // Each write carries zeros for gold, diamonds and gold bought. If one of them reached the books,
  // the grant, the claim or the payout below would be lost from the final sums.
  std::thread app([&] {
    ApiClient own(server);
    while (!done)
      if (WritePlayer({{"gold", 0}, {"diamond", 0}, {"totalGbuy", 0}, {"inGame", "Mainscen"}}, &own)
              .status == 200)
        ++writes;
  });
  server.Admin("grant 09120000001 200 0");
  const int order = shop.AddOrder(1776, 1, "processing", "09120000001-A");  // 500 gold, 5 diamonds
  const Answer claim =
      api.Call("GET", "/v1/shop/orders/" + std::to_string(order) + "?claim=1", "", token);
  ASSERT_EQ(claim.status, 200) << claim.text;
  EXPECT_EQ(claim.body["player"]["gold"], 700);
  // A lost claim answer: the claim again is answered and books nothing.
  EXPECT_EQ(
      api.Call("GET", "/v1/shop/orders/" + std::to_string(order) + "?claim=1", "", token).status,
      200);
  ASSERT_EQ(Payout("p", 300).status, 201);
  while (writes < 20) std::this_thread::yield();
  // The app is stopped only after at least 20 of its writes were accepted, so the sums below have
  // stood against real writes.
  done = true;
  app.join();
  const json money = Money();
  // 200 granted + 500 bought - 300 paid out = 400. The grant counts in no total, which is why
  // totalGbuy is 500 and not 700.
  EXPECT_EQ(money["gold"], 400);
  EXPECT_EQ(money["diamond"], 5);
  EXPECT_EQ(money["totalGbuy"], 500);
  EXPECT_EQ(money["totalDget"], 5);
  EXPECT_EQ(money["totalMget"], 300);
  // The operator's view has to reach the same balance from the ledger entries alone, source by
  // source.
  const std::string review = server.Admin("payouts");
  EXPECT_NE(review.find("granted 200, bought 500, won 0, stakes 0, spun 0, paid out 300"),
            std::string::npos)
      << review;
  EXPECT_NE(review.find("explained by the ledger"), std::string::npos) << review;
  EXPECT_EQ(review.find("CHECK"), std::string::npos) << review;
}

CORVEX_ON_EACH_BACKEND(Books);

}  // namespace

// The total won only rises: whatever a booking is asked to do, it never takes a win back.
TEST(LedgerBook, ABookingThatWouldLowerTheTotalWonIsRefusedAndChangesNothing) {
  // This test needs no server process: it calls the ledger directly on a database file of its own,
  // so the user row is inserted by hand.
  testing_support::TempDir dir;
  auto storage = server::Storage::Open(dir.File("books.db"), server::Durability::Normal);
  storage->Write([](server::Db& db) {
    db.Exec(
        "INSERT INTO users (id, username, password, regdate, logdate) VALUES (7, 'u', '', '', '')");
    server::Money win;
    win.gold = win.totalGwin = 5;
    server::Ledger::Book(db, 7, win, "prize", 1, "a win");
  });
  server::Money takeBack;
  // The balance of 5 would cover a loss of 1, so the refusal can only be due to the total won
  // falling from 5 to 4.
  takeBack.gold = takeBack.totalGwin = -1;
  try {
    storage->Write(
        [&](server::Db& db) { server::Ledger::Book(db, 7, takeBack, "prize", 2, "taken back"); });
    // Reached only when the booking went through without throwing.
    ADD_FAILURE() << "a fall of the total won was booked";
  } catch (const server::HttpError& e) {
    EXPECT_EQ(e.status(), 409);
  }
  const server::Money now =
      storage->Read([](server::Db& db) { return server::Ledger::MoneyOf(db, 7); });
  // Both fields are read back after the failed write, since keeping either half of the change
  // would leave gold and total won out of step.
  EXPECT_EQ(now.totalGwin, 5);
  EXPECT_EQ(now.gold, 5);
}
