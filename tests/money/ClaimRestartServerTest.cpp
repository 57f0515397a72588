// A purchase against a real corvex-server and stand-in shop while the claim's answer is lost, the
// server restarts or the app quits: each sequence ends, on the same data folder, with the pack
// credited once on the server, its claim used up and the order completed at the shop.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "money/OrderClaim.h"
#include "platform/DeepLinks.h"
#include "support/LocalDevShop.h"
#include "support/LocalServer.h"
#include "support/LossyRelay.h"
#include "support/RealAppRun.h"
#include "support/TempDir.h"

using testing_support::LocalDevShop;
using testing_support::LocalServer;
using testing_support::LossyRelay;
using testing_support::RealAppRun;
using testing_support::TempDir;

namespace {

// Each case builds its own shop, server, relay and data folder, and the app talks to the server
// through the relay, so an answer can vanish after the server has acted on it. A first run
// registers, opens the checkout and receives the payment link, then meets its fault. Recovery
// comes from opening the hub again in that run or from a second run on the same folder. The
// closing checks read the server's rows, not the app's own figures.
constexpr const char* kPhone = "09127660001";
constexpr const char* kPass = "long-enough-1";

}  // namespace

TEST(ClaimRestartServer, APackWhoseClaimOrCreditIsCutOffIsCreditedOnce) {
  enum class Fault { ClaimAnswerLost, ClaimAnswerLostThenRestartAndQuit, CreditedThenDownAndQuit };
  struct Case {
    const char* sequence;
    Fault fault;
  };
  const Case cases[] = {
      {"claim answer lost: the hub's next opening claims again and credits",
       Fault::ClaimAnswerLost},
      {"claim answer lost, the server restarts and the app quits: the next start claims again",
       Fault::ClaimAnswerLostThenRestartAndQuit},
      {"credited, the server down before the Player write, quit: the next sign-in sends the kept "
       "credit, and the claim made again finds it written",
       Fault::CreditedThenDownAndQuit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    LocalDevShop shop(CORVEX_DEVSHOP_BIN);
    ASSERT_TRUE(shop.started());
    LocalServer server(CORVEX_SERVER_BIN,
                       std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines());
    ASSERT_TRUE(server.started());
    LossyRelay relay(server.port());
    TempDir data;
    // The unnamed stream closes at the end of this statement, so the settings are on disk before
    // the app starts.
    std::ofstream(data.File("corvex.toml"))
        << "service_url = \"" << relay.url() << "\"\nbrowser = \"true\"\n";
    const int order = shop.AddOrder(1256, 1, "processing", std::string(kPhone) + "-A");
    const std::string claim =
        "SELECT used FROM shop_claims WHERE order_id = " + std::to_string(order);
    auto gold = [&] { return server.PlayerField(kPhone, "gold"); };
    {
      RealAppRun app(data, 41);
      ASSERT_TRUE(app.Register(kPhone, kPass));
      ASSERT_TRUE(app.WaitUntilSettled());
      app.h.Click("Hub/BuyGold");
      app.h.Frames(2);
      app.h.Click("Packs/Buypack4");  // 100 gold and a diamond
      ASSERT_TRUE(app.WaitForScene("Paymentscene"));
      app.h.Wait(2.5);
      // Set only now, so registration and checkout get their answers. Nothing turns it off again,
      // yet the hub's later claim has to get through.
      if (c.fault != Fault::CreditedThenDownAndQuit) relay.LoseAnswers("claim=1");
      platform::DeepLinks::Activate("vantuapp://payment-success?order_id=" + std::to_string(order));
      if (c.fault == Fault::CreditedThenDownAndQuit) {
        // Stopping the server before the kept claim is marked credited would only repeat the
        // lost-answer case. The size is tested first, so an empty list is never indexed.
        ASSERT_TRUE(app.h.WaitForReal([] {
          auto kept = money::OrderClaim::Load();
          return kept.size() == 1 && kept[0].credited;
        }));
        // The server goes first, because a quit with it still up could send the kept credit and
        // leave nothing for the next start.
        server.Stop();
        app.Quit();
      } else {
        ASSERT_TRUE(app.h.WaitForReal([&] { return app.h.IsShown("Checkout/notconfirmed"); }));
        EXPECT_EQ(relay.lost(), 1);
        // Claimed and booked on the server (the claim books the pack itself), never heard here.
        EXPECT_EQ(server.Scalar(claim), "1");
        EXPECT_EQ(gold(), "100");
        if (c.fault == Fault::ClaimAnswerLost) {
          app.h.Load("Mainscen");
          ASSERT_TRUE(app.h.WaitForReal([&] { return shop.OrderStatus(order) == "completed"; }));
          // The shop may show the order completed while the app still has work in flight, so the
          // kept claims are read only after it settles.
          ASSERT_TRUE(app.WaitUntilSettled());
          EXPECT_TRUE(money::OrderClaim::Load().empty());
        } else {
          server.Stop();
          app.Quit();
        }
      }
    }
    if (c.fault != Fault::ClaimAnswerLost) {
      // Not completed yet, so the completion awaited below has to come from the second run.
      EXPECT_NE(shop.OrderStatus(order), "completed");
      ASSERT_TRUE(server.Restart());
      RealAppRun next(data, 42);
      ASSERT_TRUE(next.WaitForScene("Mainscen"));
      ASSERT_TRUE(next.h.WaitForReal([&] { return shop.OrderStatus(order) == "completed"; }));
      ASSERT_TRUE(next.WaitUntilSettled());
      EXPECT_TRUE(money::OrderClaim::Load().empty());
    }
    // One credit gives 100 gold and 1 diamond; a second would make it 200 and 2.
    EXPECT_EQ(gold(), "100");
    EXPECT_EQ(server.PlayerField(kPhone, "diamond"), "1");
    EXPECT_EQ(server.PlayerField(kPhone, "\"totalGbuy\""), "100");
    EXPECT_EQ(server.Scalar(claim), "1");
    // Totals could look right after two bookings if a later write set them back; the ledger would
    // still hold two rows.
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE field = 'shop_claim'"), "1");
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE field = 'totalGbuy'"), "1");
  }
}
