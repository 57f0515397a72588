// The shop calls of corvex-server against a real stand-in shop: a player sees and claims only
// their own orders, an order is claimed once ever (also under races), and only a claimed order
// is completed.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"
#include "support/LocalDevShop.h"

using namespace server_tests;
using testing_support::LocalDevShop;
using testing_support::LocalServer;

namespace {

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
    const bool put = c.path.find("/complete") != std::string::npos;
    EXPECT_EQ(api.Call(put ? "PUT" : "GET", c.path, "", c.token).status, c.status) << c.name;
  }
}

TEST_P(ShopApi, AnOrderIsClaimedOnceEverAndOnlyAClaimedOrderIsCompleted) {
  const int unpaid = shop.AddOrder(1253, 1, "pending", "09120000001-A");
  EXPECT_EQ(Order(unpaid, me, true).status, 409);
  const int paid = shop.AddOrder(1253, 1, "processing", "09120000001-A");
  EXPECT_EQ(api.Call("PUT", "/v1/shop/orders/" + std::to_string(paid) + "/complete", "", me).status,
            409);  // not claimed yet
  EXPECT_EQ(Order(paid, me, true).status, 200);
  EXPECT_EQ(Order(paid, me, true).status, 409);  // the same link again
  EXPECT_EQ(Order(paid, other, true).status, 404);
  EXPECT_EQ(Order(paid, me).status, 200);  // reading stays allowed
  EXPECT_EQ(
      server.Scalar("SELECT COUNT(*) FROM shop_claims WHERE order_id = " + std::to_string(paid)),
      "1");
  EXPECT_EQ(api.Call("PUT", "/v1/shop/orders/" + std::to_string(paid) + "/complete", "", me).status,
            204);
  EXPECT_EQ(shop.OrderStatus(paid), "completed");
  EXPECT_EQ(Order(paid, me, true).status, 409);
}

TEST_P(ShopApi, OfManyClaimsAtOnceFromTwoDevicesExactlyOneWins) {
  // A second sign-in of the same player, as a second device would make.
  Answer login =
      api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "secret1"}});
  ASSERT_EQ(login.status, 200);
  const std::string second = login.body["token"];
  const int id = shop.AddOrder(1776, 1, "processing", "09120000001-A");
  std::atomic<int> won{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      ApiClient own(server);
      int status = own.Call("GET", "/v1/shop/orders/" + std::to_string(id) + "?claim=1", "",
                            i % 2 ? me : second)
                       .status;
      (status == 200 ? won : refused)++;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(won.load(), 1);
  EXPECT_EQ(refused.load(), 7);
}

TEST_P(ShopApi, TheShopAccountIsMadeOnceAndAnUnreachableShopIsAGatewayError) {
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", me).status, 204);
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", me).status, 204);
  EXPECT_EQ(api.Call("POST", "/v1/shop/account", "", "").status, 401);

  LocalServer lonely{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) +
                         "server_shop_orders_url = \"http://127.0.0.1:9/x\"\n",
                     GetParam()};
  ASSERT_TRUE(lonely.started());
  ApiClient client(lonely);
  const std::string token = client.SignUp("09120000003");
  EXPECT_EQ(client.Call("GET", "/v1/shop/orders/1", "", token).status, 502);
}

CORVEX_ON_EACH_BACKEND(ShopApi);

}  // namespace
