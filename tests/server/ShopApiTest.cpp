// The shop calls of corvex-server against a real stand-in shop: a player sees and claims only
// their own orders, an order is claimed once ever (also under races) and the claim books that
// order's own pack, a claim is answered again to its player (booking nothing more) until the shop
// completes the order, only a claimed order is completed, and an order refunded at the shop is
// debited at the operator's review.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"
#include "platform/Settings.h"
#include "support/ClaimRuleCases.h"
#include "support/LocalDevShop.h"

using namespace server_tests;
using testing_support::LocalDevShop;
using testing_support::LocalServer;

namespace {

// The member order matters: `shop` comes first because its settings lines go into the server's
// configuration, and `api` comes last because it is built from `server`. Destruction runs the
// other way, so the server goes before the shop it talks to.
class ShopApi : public OnEachBackend {
 protected:
  LocalDevShop shop{CORVEX_DEVSHOP_BIN};
  LocalServer server{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines(),
                     GetParam()};
  ApiClient api{server};
  std::string me, other;
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(shop.started());
    ASSERT_TRUE(server.started());
    me = api.SignUp("09120000001");
    other = api.SignUp("09120000002");
  }
  // With `claim` false this only reads the order; with true it also claims it for the token's
  // player. Both go to the same path and differ only in the query.
  Answer Order(int id, const std::string& token, bool claim = false) {
    return api.Call("GET", "/v1/shop/orders/" + std::to_string(id) + (claim ? "?claim=1" : ""), "",
                    token);
  }
};

TEST_P(ShopApi, APlayerSeesOnlyTheirOwnOrdersAndOnlyWhatTheAppNeeds) {
  const int mine = shop.AddOrder(1254, 1, "processing", "09120000001-A");
  const int theirs = shop.AddOrder(1254, 1, "processing", "09120000002-A");
  const int bare = shop.AddOrder(1254, 1, "processing", "09120000001");  // no "-A"
  Answer a = Order(mine, me);
  ASSERT_EQ(a.status, 200) << a.text;
  // The whole body is compared, so any additional field from the shop's order that slipped through
  // to the player would fail here.
  EXPECT_EQ(a.body, json({{"id", mine},
                          {"status", "processing"},
                          {"date_paid", "2026-12-24T10:00:00"},
                          {"line_items", {{{"product_id", 1254}, {"quantity", 1}}}}}));
  struct Case {
    const char* name;
    std::string path;
    std::string token;
    int status;
  };
  // An order of someone else gets the same 404 as one that does not exist, so the status does not
  // tell a player which ids are in use. 4294967296 is 2^32, which would turn into 0 if it were cut
  // to 32 bits.
  const std::vector<Case> cases = {
      {"another player's order", "/v1/shop/orders/" + std::to_string(theirs), me, 404},
      {"a checkout name without the suffix", "/v1/shop/orders/" + std::to_string(bare), me, 404},
      {"an order the shop does not know", "/v1/shop/orders/999", me, 404},
      {"no session", "/v1/shop/orders/" + std::to_string(mine), "", 401},
      {"an id beyond 32 bits", "/v1/shop/orders/4294967296", me, 404},
      {"completing another player's order",
       "/v1/shop/orders/" + std::to_string(theirs) + "/complete", me, 404},
  };
  for (const Case& c : cases) {
    // The method follows from the path: completing is a PUT, reading is a GET.
    const bool put = c.path.find("/complete") != std::string::npos;
    EXPECT_EQ(api.Call(put ? "PUT" : "GET", c.path, "", c.token).status, c.status) << c.name;
  }
}

TEST_P(ShopApi, AnOrderIsClaimedOnceEverAndOnlyAClaimedOrderIsCompleted) {
  const int unpaid = shop.AddOrder(1253, 1, "pending", "09120000001-A");
  // A pending order is not paid yet, so its own player gets 409, not the 404 that a stranger gets.
  EXPECT_EQ(Order(unpaid, me, true).status, 409);
  const int paid = shop.AddOrder(1253, 1, "processing", "09120000001-A");
  EXPECT_EQ(api.Call("PUT", "/v1/shop/orders/" + std::to_string(paid) + "/complete", "", me).status,
            409);  // not claimed yet
  EXPECT_EQ(Order(paid, me, true).status, 200);
  // Ownership decides before the claim does: the other player gets 404 even though the order is
  // already claimed.
  EXPECT_EQ(Order(paid, other, true).status, 404);
  EXPECT_EQ(Order(paid, me).status, 200);  // reading stays allowed
  EXPECT_EQ(
      server.Scalar("SELECT COUNT(*) FROM shop_claims WHERE order_id = " + std::to_string(paid)),
      "1");
  EXPECT_EQ(api.Call("PUT", "/v1/shop/orders/" + std::to_string(paid) + "/complete", "", me).status,
            204);
  // Asks the shop itself, since the 204 alone would not show that the completion reached it.
  EXPECT_EQ(shop.OrderStatus(paid), "completed");
  // Completion ends the repeated answers, even for the player who made the claim.
  EXPECT_EQ(Order(paid, me, true).status, 409);
}

TEST_P(ShopApi, AClaimIsAnsweredAgainToItsPlayerUntilTheOrderIsCompleted) {
  using Meanwhile = testing_support::ClaimMeanwhile;
  int n = 0;
  for (const testing_support::ClaimRuleCase& c : testing_support::ClaimRuleCases()) {
    SCOPED_TRACE(c.name);
    const int firstStatus = testing_support::StatusOf(c.first);
    const int secondStatus = testing_support::StatusOf(c.second);
    const std::string name = "0912200000" + std::to_string(n++);
    const std::string token = api.SignUp(name);
    const int id = shop.AddOrder(1776, 1, c.status, name + "-A");  // 500 gold
    const Answer first = Order(id, token, true);
    EXPECT_EQ(first.status, firstStatus) << first.text;
    auto write = [&](const json& row) {
      return api.Put("/v1/rows", {{"api", "player/data/"}, {"record", row}}, token).status;
    };
    if (c.meanwhile == Meanwhile::TheCreditWritten) {
      ASSERT_EQ(write({{"gold", 500}, {"diamond", 5}, {"totalGbuy", 500}, {"totalDget", 5}}), 200);
    }
    if (c.meanwhile == Meanwhile::AWinWritten) {
      ASSERT_EQ(write({{"gold", 1000}, {"totalGwin", 1000}}), 200);
    }
    if (c.meanwhile == Meanwhile::Completed) {
      ASSERT_EQ(
          api.Call("PUT", "/v1/shop/orders/" + std::to_string(id) + "/complete", "", token).status,
          204);
    }
    const Answer second = Order(id, c.byOther ? other : token, true);
    EXPECT_EQ(second.status, secondStatus) << second.text;
    if (secondStatus == 200) {
      EXPECT_EQ(second.body, first.body);
    }
    // The claim booked the order's own pack, once, whatever was written or claimed since.
    const json player = api.Player(token);
    EXPECT_EQ(player["gold"], firstStatus == 200 ? 500 : 0);
    EXPECT_EQ(player["diamond"], firstStatus == 200 ? 5 : 0);
    EXPECT_EQ(player["totalGbuy"], firstStatus == 200 ? 500 : 0);
    EXPECT_EQ(player["totalDget"], firstStatus == 200 ? 5 : 0);
    const std::string where = " WHERE order_id = " + std::to_string(id);
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM shop_claims" + where),
              firstStatus == 200 ? "1" : "0");
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE field = 'shop_claim' AND audit = "
                            "'shop order " +
                            std::to_string(id) + "'"),
              firstStatus == 200 ? "1" : "0");
  }
  // The app crediting the same order twice in its writes changes nothing: the claim booked it.
  const std::string token = api.SignUp("09122000099");
  const int id = shop.AddOrder(1776, 1, "processing", "09122000099-A");
  ASSERT_EQ(Order(id, token, true).status, 200);
  auto write = [&](int gold, int bought) {
    return api
        .Put("/v1/rows",
             {{"api", "player/data/"},
              {"record", {{"gold", gold}, {"totalGbuy", bought}, {"totalGwin", 1005}}}},
             token)
        .status;
  };
  ASSERT_EQ(write(500, 500), 200);
  EXPECT_EQ(write(500 + 1005 + 500, 1000), 200);
  EXPECT_EQ(api.Player(token)["gold"], 500);
  EXPECT_EQ(api.Player(token)["totalGbuy"], 500);
}

TEST_P(ShopApi, OfManyClaimsAtOnceFromTwoDevicesTheOrderIsBookedOnce) {
  // A second sign-in of the same player, as a second device would make: it ends the first
  // device's session, whose claims are refused and book nothing.
  Answer login =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}});
  ASSERT_EQ(login.status, 200);
  const std::string second = login.body["token"];
  const int id = shop.AddOrder(1776, 1, "processing", "09120000001-A");
  std::atomic<int> answered{0}, refused{0}, ended{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      ApiClient own(server);
      int status = own.Call("GET", "/v1/shop/orders/" + std::to_string(id) + "?claim=1", "",
                            i % 2 ? me : second)
                       .status;
      (status == 200 ? answered : status == 401 ? ended : refused)++;
    });
  for (auto& t : threads) t.join();
  // Every claim of the live session is answered (none of its gold is written yet), and the
  // order is claimed and booked once.
  EXPECT_EQ(answered.load(), 4);
  EXPECT_EQ(ended.load(), 4);
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(
      server.Scalar("SELECT COUNT(*) FROM shop_claims WHERE order_id = " + std::to_string(id)),
      "1");
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE field = 'shop_claim'"), "1");
}

TEST_P(ShopApi, AnOrderRefundedAtTheShopIsDebitedAtTheReview) {
  const int refunded =
      shop.AddOrder(1776, 1, "processing", "09120000001-A");               // 500 gold, 5 diamonds
  const int kept = shop.AddOrder(1254, 1, "processing", "09120000001-A");  // 20 gold
  ASSERT_EQ(Order(refunded, me, true).status, 200);
  ASSERT_EQ(Order(kept, me, true).status, 200);
  ASSERT_EQ(
      api.Post("/v1/payouts",
               {{"key", "p"}, {"gold", 100}, {"card", "1"}, {"name", "A"}, {"phone", "1"}}, me)
          .status,
      201);
  shop.SetOrderStatus(refunded, "refunded");
  std::string review = server.Admin("payouts");
  // 420 gold are left of the 500 refunded: they are taken back, and the 80 spent are reported.
  EXPECT_NE(review.find("order " + std::to_string(refunded) +
                        " refunded: 420 gold and 5 diamonds debited, 80 gold already spent"),
            std::string::npos)
      << review;
  EXPECT_NE(review.find("bought 520"), std::string::npos) << review;
  EXPECT_NE(review.find("refunded 420"), std::string::npos) << review;
  const json player = api.Player(me);
  EXPECT_EQ(player["gold"], 0);
  EXPECT_EQ(player["diamond"], 0);
  // Debited once: the next review finds nothing more to take.
  review = server.Admin("payouts");
  EXPECT_EQ(review.find("debited"), std::string::npos) << review;
  EXPECT_EQ(api.Player(me)["gold"], 0);
}

TEST_P(ShopApi, TheShopAccountIsMadeOnceAndAnUnreachableShopIsAGatewayError) {
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", me).status, 204);
  // The second call finds the account already made and still answers 204, so the app can repeat it
  // freely.
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", me).status, 204);
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", "").status, 401);

  // A second server whose order address is a loopback port where nothing is expected to listen.
  // The connection fails at once, and the server must report that as 502 rather than as an unknown
  // order's 404.
  LocalServer lonely{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) +
                         "server_shop_orders_url = \"http://127.0.0.1:9/x\"\n",
                     GetParam()};
  ASSERT_TRUE(lonely.started());
  ApiClient client(lonely);
  // Signs up on this server, since the request below needs a session that it knows; without one
  // the answer would be about the session and not the shop.
  const std::string token = client.SignUp("09120000003");
  EXPECT_EQ(client.Call("GET", "/v1/shop/orders/1", "", token).status, 502);
}

CORVEX_ON_EACH_BACKEND(ShopApi);

}  // namespace

// The app's default social and support links point at the stand-in shop, which answers each
// with a page of its own.
TEST(DevShopPages, EverySocialAndSupportLinkOfTheDefaultsIsAPage) {
  LocalDevShop shop{CORVEX_DEVSHOP_BIN};
  ASSERT_TRUE(shop.started());
  const std::string port = shop.url().substr(shop.url().rfind(':') + 1);
  httplib::Client http("127.0.0.1", std::stoi(port));
  const platform::Settings defaults;
  for (const char* link : {"instagram_url", "telegram_url", "eitaa_url", "telegram_support_url",
                           "eitaa_support_url"}) {
    const std::string url = defaults.Get(link);
    ASSERT_EQ(url.rfind("http://127.0.0.1:8471/", 0), 0u) << link << " = " << url;
    const std::string path = url.substr(std::string("http://127.0.0.1:8471").size());
    httplib::Result r = http.Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 200) << path;
    EXPECT_NE(r->body.find("<h2>Corvex"), std::string::npos) << path;
  }
  httplib::Result other = http.Get("/social/myspace");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}
