// The server's books: writes no honest app makes are refused with 409 and change nothing; the
// app's honest sequences are accepted and explained by the ledger and the payout review.

#include <gtest/gtest.h>

#include "ApiClient.h"
#include "Backends.h"
#include "support/LocalDevShop.h"

using namespace server_tests;
using testing_support::LocalDevShop;
using testing_support::LocalServer;

namespace {

class Books : public OnEachBackend {
 protected:
  LocalDevShop shop{CORVEX_DEVSHOP_BIN};
  LocalServer server{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines(),
                     GetParam()};
  ApiClient api{server};
  std::string token;
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(shop.started());
    ASSERT_TRUE(server.started());
    token = api.SignUp("09120000001");
    server.Admin("grant 09120000001 100 2");
  }
  int Player(const json& record) {
    return api.Put("/v1/rows", {{"api", "player/data/"}, {"record", record}}, token).status;
  }
  int Request(int value, int last, int total) {
    return api
        .Put(
            "/v1/rows",
            {{"api", "withdraw/data/"},
             {"record", {{"value", value}, {"wd_condition", 1}, {"last", last}, {"total", total}}}},
            token)
        .status;
  }
};

TEST_P(Books, WritesNoHonestAppMakesAreRefusedAndChangeNothing) {
  struct Case {
    const char* rule;
    json before;  // an accepted write that sets the scene ({} for none)
    json write;
  };
  const std::vector<Case> cases = {
      {"gold below zero", {}, {{"gold", -1}, {"diamond", 2}}},
      {"diamonds below zero", {}, {{"gold", 100}, {"diamond", -2}}},
      {"diamonds at the ban marker without a ban", {}, {{"gold", 100}, {"diamond", -1}}},
      {"totalGbuy decreasing",
       {{"gold", 100}, {"diamond", 2}, {"totalGbuy", 10}},
       {{"gold", 100}, {"diamond", 2}, {"totalGbuy", 9}}},
      {"totalMget decreasing",
       {{"gold", 100}, {"diamond", 2}, {"totalMget", 10}},
       {{"gold", 100}, {"diamond", 2}}},
      {"totalDget decreasing",
       {{"gold", 100}, {"diamond", 2}, {"totalDget", 3}},
       {{"gold", 100}, {"diamond", 2}, {"totalDget", 2}}},
      {"a gold rise beyond one write's bookings", {}, {{"gold", 100 + 1006}, {"diamond", 2}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A fresh player each time, with 100 gold and 2 diamonds.
    const std::string name = "0912100000" + std::to_string(n++);
    token = api.SignUp(name);
    server.Admin("grant " + name + " 100 2");
    if (!c.before.empty()) {
      ASSERT_EQ(Player(c.before), 204);
    }
    const json stored = api.Player(token);
    Answer a = api.Put("/v1/rows", {{"api", "player/data/"}, {"record", c.write}}, token);
    EXPECT_EQ(a.status, 409) << a.text;
    EXPECT_NE(a.body.value("error", "").find("refused"), std::string::npos) << a.text;
    EXPECT_EQ(api.Player(token), stored);
    // Back to the starting row for the next case (an honest write).
    ASSERT_EQ(Player({{"gold", 100},
                      {"diamond", 2},
                      {"totalGbuy", stored["totalGbuy"]},
                      {"totalMget", stored["totalMget"]},
                      {"totalDget", stored["totalDget"]}}),
              204);
  }
}

TEST_P(Books, PayoutRequestsMustFollowTheGoldTakenOffAndTheStoredRow) {
  // No Player write took gold off: refused.
  EXPECT_EQ(Request(40, 0, 40), 409);
  ASSERT_EQ(Player({{"gold", 60}, {"diamond", 2}, {"totalMget", 40}}), 204);
  EXPECT_EQ(Request(50, 0, 50), 409);  // more than was taken off
  EXPECT_EQ(Request(40, 5, 45), 409);  // last and total do not follow
  EXPECT_EQ(Request(40, 0, 40), 204);
  EXPECT_EQ(Request(40, 0, 40), 204);   // the same request sent again
  EXPECT_EQ(Request(30, 40, 70), 409);  // while one is open
  server.Admin("paid 09120000001");
  EXPECT_EQ(Request(20, 40, 60), 409);  // no gold taken off for it yet
  ASSERT_EQ(Player({{"gold", 40}, {"diamond", 2}, {"totalMget", 60}}), 204);
  EXPECT_EQ(Request(20, 40, 60), 204);
}

TEST_P(Books, TheAppsHonestSequencesAreAcceptedAndExplained) {
  // A stake of 500 booked, then after an offline stretch one write with the win and a spin.
  server.Admin("grant 09120000001 400 0");  // 500 gold
  ASSERT_EQ(
      Player(
          {{"gold", 0}, {"diamond", 2}, {"totalGloos", -500}, {"inGame", "DunkG-inGame-500 - t"}}),
      204);
  ASSERT_EQ(Player({{"gold", 1005},
                    {"diamond", 2},
                    {"totalGwin", 505},
                    {"totalGloos", 0},
                    {"inGame", "DunkG-win-500 - t"}}),
            204);
  // A claimed 500-gold pack beside a king-dunk win in one write.
  const int order = shop.AddOrder(1776, 1, "processing", "09120000001-A");
  ASSERT_EQ(
      api.Call("GET", "/v1/shop/orders/" + std::to_string(order) + "?claim=1", "", token).status,
      200);
  ASSERT_EQ(Player({{"gold", 1005 + 500 + 1000},
                    {"diamond", 7},
                    {"totalGwin", 1505},
                    {"totalGbuy", 500},
                    {"totalDget", 5},
                    {"inGame", "KingDunk-win-2 - t"}}),
            204);
  // The claim is used up: the same rise again is refused.
  EXPECT_EQ(Player({{"gold", 2505 + 1500},
                    {"diamond", 7},
                    {"totalGwin", 1505},
                    {"totalGbuy", 500},
                    {"totalDget", 5}}),
            409);
  // A payout of 200.
  ASSERT_EQ(Player({{"gold", 2305},
                    {"diamond", 7},
                    {"totalGwin", 1505},
                    {"totalGbuy", 500},
                    {"totalDget", 5},
                    {"totalMget", 200},
                    {"inGame", "KingDunk-win-2 - t"}}),
            204);
  ASSERT_EQ(Request(200, 0, 200), 204);

  const std::string ledger = server.Admin("ledger 09120000001");
  for (const char* line : {"gold\t0\t100\toperator grant", "gold\t100\t500\toperator grant",
                           "gold\t500\t0\tDunkG-inGame-500 - t", "gold\t0\t1005\tDunkG-win-500 - t",
                           "shop_claim\t0\t500", "payout_request\t0\t200"})
    EXPECT_NE(ledger.find(line), std::string::npos) << line << "\n" << ledger;
  const std::string review = server.Admin("payouts");
  EXPECT_NE(review.find("09120000001: 200 gold"), std::string::npos) << review;
  EXPECT_NE(review.find("explained by the ledger"), std::string::npos) << review;
  EXPECT_EQ(review.find("CHECK"), std::string::npos) << review;
  EXPECT_NE(review.find("open payout requests: 1"), std::string::npos) << review;
}

TEST_P(Books, TheReviewFlagsGoldThatNoBookingExplains) {
  // A gold rise within the per-write limit but with no win, spin or claim behind it.
  ASSERT_EQ(Player({{"gold", 900}, {"diamond", 2}, {"inGame", "NewUser"}}), 204);
  ASSERT_EQ(Player({{"gold", 0}, {"diamond", 2}, {"totalMget", 900}}), 204);
  ASSERT_EQ(Request(900, 0, 900), 204);
  const std::string review = server.Admin("payouts");
  EXPECT_NE(review.find("CHECK: not explained by the ledger"), std::string::npos) << review;
  EXPECT_NE(review.find("unexplained 800"), std::string::npos) << review;
}

CORVEX_ON_EACH_BACKEND(Books);

}  // namespace
