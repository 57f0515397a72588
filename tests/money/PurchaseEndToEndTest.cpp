// A purchase end to end: the real app (headless, on the buy-gold example), corvex-devshop and
// corvex-server. A stand-in browser pays on the shop's checkout page and hands the shop's
// deep link to `corvex --deep-link`, which reaches the running app through its socket.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/AppProcess.h"
#include "support/LocalDevShop.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using testing_support::LocalDevShop;
using testing_support::LocalServer;

TEST(PurchaseEndToEnd, APaidPackIsCreditedOnceAndTheOrderCompletedAtTheShop) {
  LocalDevShop shop(CORVEX_DEVSHOP_BIN);
  ASSERT_TRUE(shop.started());
  LocalServer server(CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines());
  ASSERT_TRUE(server.started());

  testing_support::TempDir data;
  // The stand-in browser of the README pays and hands the link to this app's data folder.
  setenv("CORVEX_PAY_DATA", data.path().c_str(), 1);
  setenv("CORVEX_APP", CORVEX_APP_BIN, 1);
  const std::string browser = std::string(CORVEX_SOURCE_DIR) + "/scripts/devshop-pay";
  auto run = testing_support::RunAppScript(
      data.path().string(), server.url(), std::string(CORVEX_SOURCE_DIR) + "/examples/buy-gold.cvx",
      5,
      "browser = \"" + browser + "\"\ncheckout_url = \"" + shop.url() + "/direct_checkout.php\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto field = [&](const std::string& table, const std::string& column) {
    return server.Scalar("SELECT t." + column + " FROM " + table +
                         " t JOIN users u ON u.id = t.user_id WHERE u.username = '09127770001'");
  };
  EXPECT_EQ(field("player", "gold"), "10");
  EXPECT_EQ(field("player", "totalGbuy"), "10");
  EXPECT_EQ(field("purchase", "pack1"), "1");
  EXPECT_EQ(field("purchase", "lastpack"), "10-1");
  EXPECT_EQ(shop.OrderStatus(1), "completed");
  EXPECT_EQ(server.Scalar("SELECT user_id FROM shop_claims WHERE order_id = 1"),
            server.Scalar("SELECT id FROM users WHERE username = '09127770001'"));
}
