// The gold-pack checkout through its real scenes on the in-memory service: the deep link's
// order id, the signature, the crediting of every pack, the shop's confirmation and the
// once-ever claim.

#include <gtest/gtest.h>

#include "CheckoutScene.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "money/OrderClaim.h"
#include "money/OrderCompletion.h"
#include "money/PaymentManager.h"
#include "money/Purchase.h"
#include "net/CanvasMessageManager.h"
#include "platform/DeepLinks.h"
#include "platform/Hmac.h"
#include "platform/PreferencesStore.h"
#include "platform/Settings.h"
#include "platform/net/RemoteClient.h"
#include "records/Purchase.h"

using checkout_tests::BuyAgain;
using checkout_tests::BuyPack;
using checkout_tests::PaidOrder;
using checkout_tests::Return;
using money::PaymentManager;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

// Reads the row from the fake server, not the hub's copy, so the checks see only what was really
// written.
records::Player PlayerRow(AppHarness& h) {
  return h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId());
}
records::Purchase PurchaseRow(AppHarness& h) {
  return h.remote().Get<records::Purchase>("purchase/data/", platform::Remote().CurrentUserId());
}

}  // namespace

// The table fixes the edges of the parser: the position of the piece does not matter, a second "="
// inside it spoils it, and a path after payment-success is accepted, while another host or scheme
// gives no id.
TEST(CheckoutLink, TheOrderIdComesFromTheFirstOrderIdPieceOfTheQuery) {
  struct Case {
    const char* url;
    // No value means the link names no order; an empty string means order_id was there with
    // nothing after it. The two must stay distinct.
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {"vantuapp://payment-success?order_id=47&x=1", "47"},
      {"vantuapp://payment-success?x=1&order_id=47", "47"},
      {"vantuapp://payment-success?order_id=1=2", std::nullopt},
      {"vantuapp://payment-success?order_id=", ""},
      {"vantuapp://payment-success?a=1?order_id=5", std::nullopt},
      {"vantuapp://payment-success/x?order_id=5", "5"},
      {"vantuapp://payment-success", std::nullopt},
      {"vantuapp://payment-failed?order_id=5", std::nullopt},
      {"https://shop.example/?order_id=5", std::nullopt},
      {"vantuapp://payment-success?order_id=%34%37", "%34%37"},  // no decoding
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaymentManager::ExtractOrderIdFromUrl(c.url), c.id) << c.url;
}

TEST(CheckoutSignature, IsTheHexHmacOfProductAndQuantity) {
  // RFC 4231, test case 2.
  EXPECT_EQ(platform::Hmac::Sha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  AppHarness h;
  // The purchase is made only to bring up the checkout scene, which holds the PaymentManager under
  // test.
  BuyPack(h, 5);
  auto* pm = h.Get<PaymentManager>("Checkout");
  ASSERT_NE(pm, nullptr);
  // Pack 5 signs "1775" directly followed by "1" with the development key.
  EXPECT_EQ(pm->ComputeSignature("1775", "1"),
            "4665f3089e2f530d61e5b9535209d15af23eba4c0bb406e02ffa16a086cbb493");
  // For the other products only the form is checked: SHA-256 gives 32 bytes, so 64 hex digits, in
  // lower case.
  for (const char* product : {"1253", "1254", "1776"}) {
    const std::string sig = pm->ComputeSignature(product, "1");
    EXPECT_EQ(sig.size(), 64u);
    EXPECT_EQ(sig.find_first_not_of("0123456789abcdef"), std::string::npos) << sig;
  }
}

// Runs the whole purchase once per pack. The row starts with values other than zero, so a credit
// that overwrote a field instead of adding to it would show. Pack 4, for example, must take gold
// from 7 to 107, diamonds from 1 to 2, totalGbuy from 30 to 130 and totalDget from 2 to 3.
TEST(CheckoutCredit, EachPackCreditsItsGoldDiamondsAndCounterOnce) {
  struct Case {
    int pack;
    int32_t product, gold, diamonds;
  };
  const Case cases[] = {{1, 1253, 10, 0},  {2, 1254, 20, 0},  {3, 1255, 50, 0},
                        {4, 1256, 100, 1}, {5, 1775, 200, 2}, {6, 1776, 500, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    AppHarness h;
    BuyPack(h, c.pack, [](records::Player& p) {
      p.gold = 7;
      p.diamond = 1;
      p.totalGbuy = 30;
      p.totalDget = 2;
    });
    // The referrer and condition are carried byte for byte.
    auto purchase = PurchaseRow(h);
    // The trailing space is deliberate: trimming the field on the way through would fail the
    // comparison below.
    purchase.referrer = "09120000000 ";
    purchase.rcondition = 3;
    // Stored before the link returns, so the credit reads this row and has to write the two fields
    // back unchanged.
    h.remote().Put("purchase/data/", purchase);
    // The entry holds the order, the player it belongs to and who has claimed it; the empty last
    // field means nobody yet.
    h.remote().shopOrders()[47] = {PaidOrder(47, c.product), std::string(hub_tests::kUser), ""};
    Return(h, "vantuapp://payment-success?order_id=47");

    const records::Player p = PlayerRow(h);
    EXPECT_EQ(p.gold, 7 + c.gold);
    EXPECT_EQ(p.diamond, 1 + c.diamonds);
    EXPECT_EQ(p.totalGbuy, 30 + c.gold);
    EXPECT_EQ(p.totalDget, 2 + c.diamonds);
    const records::Purchase row = PurchaseRow(h);
    const int32_t counters[] = {row.pack1, row.pack2, row.pack3, row.pack4, row.pack5, row.pack6};
    // Packs count from 1 and the array from 0, hence i + 1. The other five counters must stay at
    // 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(counters[i], i + 1 == c.pack ? 1 : 0) << i;
    // The gold of the pack and the order id joined by a dash, "100-47" for pack 4.
    EXPECT_EQ(row.lastpack, std::to_string(c.gold) + "-47");
    EXPECT_EQ(row.referrer, "09120000000 ");
    EXPECT_EQ(row.rcondition, 3);
    EXPECT_EQ(h.remote().shopOrders()[47].order.status, "completed");
    EXPECT_TRUE(h.IsShown("Checkout/paymentdone"));
    // The amount waiting to be credited is back at 0, so a later run of the chain has nothing left
    // to add.
    EXPECT_EQ(net::CanvasMessageManager::Instance->paidcoin, 0);
    EXPECT_TRUE(h.logs().Contains("Order status updated successfully."));

    // The same link again credits nothing more.
    BuyAgain(h, c.pack);
    Return(h, "vantuapp://payment-success?order_id=47");
    EXPECT_EQ(PlayerRow(h).gold, 7 + c.gold);
  }
}

// A pack chosen while a claimed order's credit waits on its reads neither changes that credit
// nor starts one of its own: the claimed order's own pack is what is credited.
TEST(CheckoutCredit, APackChosenWhileACreditIsOnItsWayNeitherChangesNorJoinsIt) {
  using Fake = testing_support::FakeRemoteData;
  AppHarness h;
  BuyPack(h, 1, [](records::Player& p) { p.gold = 7; });
  h.remote().shopOrders()[47] = {PaidOrder(47, 1253), std::string(hub_tests::kUser), ""};
  // Holds back the answers to single-row reads, which freezes the credit between the claim and the
  // booking.
  h.remote().SetMode(Fake::Op::ReadOneRow, Fake::Mode::Hold);
  platform::DeepLinks::Activate("vantuapp://payment-success?order_id=47");
  h.Wait(3);  // claimed; the credit waits on its session read
  ASSERT_NE(money::Purchase::instance, nullptr);
  EXPECT_TRUE(money::Purchase::instance->crediting);
  // The call arrives while crediting is set, so it must leave the amount and pack of the running
  // credit alone. Otherwise pack 6 would show up in the gold or the counters below.
  money::Purchase::instance->Buypack6();  // as the pack panel's button would
  // Switched back before the release, so that reads the chain makes afterwards are answered at
  // once instead of being held too.
  h.remote().SetMode(Fake::Op::ReadOneRow, Fake::Mode::Answer);
  h.remote().ReleaseAll();
  h.Wait(6);
  EXPECT_EQ(PlayerRow(h).gold, 7 + 10);
  const records::Purchase row = PurchaseRow(h);
  EXPECT_EQ(row.pack1, 1);
  EXPECT_EQ(row.pack6, 0);
  EXPECT_EQ(row.lastpack, "10-47");
  // The instance may be gone by now; either that or a cleared flag means no credit is still
  // running.
  EXPECT_FALSE(money::Purchase::instance && money::Purchase::instance->crediting);
}

TEST(CheckoutCredit, TheCreditGoesOnTheServersLatestGold) {
  AppHarness h;
  BuyPack(h, 1, [](records::Player& p) { p.gold = 5; });
  auto row = PlayerRow(h);
  // The hub still holds 5 gold while the server has 40. Crediting pack 1 must give 40 + 10 = 50;
  // adding to the hub's copy would give 15 and lose the grant.
  row.gold = 40;  // the operator granted gold after the hub's read
  h.remote().Put("player/data/", row);
  h.remote().shopOrders()[8] = {PaidOrder(8, 1253), std::string(hub_tests::kUser), ""};
  Return(h, "vantuapp://payment-success?order_id=8");
  EXPECT_EQ(PlayerRow(h).gold, 50);
}

// Starts the crediting chain by hand, without a checkout. With paidcoin at 0 the purchase row is
// still rewritten, with lastpack "0-31", but neither the gold nor the pack 1 counter moves.
TEST(CheckoutCredit, WithNothingPendingTheChainRewritesThePurchaseRowOnly) {
  AppHarness h;
  hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 12; });
  money::Purchase* purchase = money::Purchase::instance;
  ASSERT_NE(purchase, nullptr);
  purchase->ordertext = "31";
  net::CanvasMessageManager::Instance->paidcoin = 0;
  purchase->Readpurchaseserver();
  h.Wait(1);
  EXPECT_EQ(PurchaseRow(h).lastpack, "0-31");
  EXPECT_TRUE(purchase->purchaseupdatedone);
  EXPECT_EQ(hub::Mainish::instance->ingamegold, 12);
  EXPECT_EQ(PurchaseRow(h).pack1, 0);
}

// Pack 2 is bought in each case, so the only order that would pass is a paid one for a single
// 1254, owned by this player and named exactly by the link. Each case breaks one of these
// conditions.
TEST(CheckoutConfirmation, AnOrderTheShopDoesNotConfirmCreditsNothing) {
  const std::string mine = hub_tests::kUser;
  struct Case {
    const char* name;
    bool present;
    records::ShopOrder order;
    std::string owner;
    const char* link;
  };
  // The last two links would hit order 9 if the id were parsed loosely: "9x" by stopping at the
  // letter, and 4294967305, which is 2^32 + 9, by being cut to 32 bits.
  const std::vector<Case> cases = {
      {"unknown order", false, {}, mine, "vantuapp://payment-success?order_id=9"},
      {"unpaid", true, PaidOrder(9, 1254, 1, "pending"), mine,
       "vantuapp://payment-success?order_id=9"},
      {"completed", true, PaidOrder(9, 1254, 1, "completed"), mine,
       "vantuapp://payment-success?order_id=9"},
      {"another pack", true, PaidOrder(9, 1255), mine, "vantuapp://payment-success?order_id=9"},
      {"quantity 2", true, PaidOrder(9, 1254, 2), mine, "vantuapp://payment-success?order_id=9"},
      {"another player's order", true, PaidOrder(9, 1254), "09350000000",
       "vantuapp://payment-success?order_id=9"},
      {"an id that is not a number", true, PaidOrder(9, 1254), mine,
       "vantuapp://payment-success?order_id=9x"},
      {"an id beyond 32 bits", true, PaidOrder(9, 1254), mine,
       "vantuapp://payment-success?order_id=4294967305"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    BuyPack(h, 2, [](records::Player& p) { p.gold = 3; });
    if (c.present) h.remote().shopOrders()[9] = {c.order, c.owner, ""};
    Return(h, c.link);
    EXPECT_EQ(PlayerRow(h).gold, 3);
    EXPECT_EQ(PurchaseRow(h).pack2, 0);
    EXPECT_TRUE(h.IsShown("Checkout/notconfirmed"));
    EXPECT_FALSE(h.IsShown("Checkout/paymentdone"));
    // The unknown order has no entry whose claim could be checked.
    if (c.present) {
      EXPECT_EQ(h.remote().shopOrders()[9].claimedBy, "");
    }
    // The refusal comes before any claim is sent, so the order stays free for a proper claim.
    EXPECT_EQ(h.Calls("ClaimShopOrder"), 0);
  }
}

TEST(CheckoutClaim, AFailedCompletionIsSentAgainAndTheOrderIsNeverCreditedTwice) {
  AppHarness h;
  BuyPack(h, 3, [](records::Player& p) { p.gold = 0; });
  h.remote().shopOrders()[5] = {PaidOrder(5, 1255), std::string(hub_tests::kUser), ""};
  // Only the completion call fails; the claim and the credit before it go through.
  h.remote().SetMode("CompleteShopOrder", Mode::Fail);
  Return(h, "vantuapp://payment-success?order_id=5");
  // The credit does not wait for the completion: the gold is booked although the shop was never
  // told.
  EXPECT_EQ(PlayerRow(h).gold, 50);
  EXPECT_EQ(h.remote().shopOrders()[5].order.status, "processing");  // not completed
  EXPECT_TRUE(h.logs().Contains("Error updating order status: no answer from the service"));

  // The shop still shows it paid; the link again (or from another device) is refused.
  BuyAgain(h, 3);
  // The status is still "processing", so it cannot be what stops a second credit here; the claim
  // made the first time does that.
  Return(h, "vantuapp://payment-success?order_id=5");
  EXPECT_EQ(PlayerRow(h).gold, 50);
  EXPECT_TRUE(h.IsShown("Checkout/notconfirmed"));

  // The next time the hub opens, the completion goes out again.
  h.remote().SetMode("CompleteShopOrder", Mode::Answer);
  // Opening the hub sends the remembered completion again. It changes only the order's status, so
  // the gold stays at 50.
  h.Load("Mainscen");
  h.Frames(5);
  EXPECT_EQ(h.remote().shopOrders()[5].order.status, "completed");
  EXPECT_EQ(PlayerRow(h).gold, 50);
}

TEST(CheckoutLink, OnlyTheFirstLinkAfterTheCheckoutOpensIsTaken) {
  AppHarness h;
  platform::AppSettings().Set("language", "en");  // the status line as it stands in English
  BuyPack(h, 1);
  auto* pm = h.Get<PaymentManager>("Checkout");
  EXPECT_TRUE(pm->isListeningForDeepLinks);
  // Although it is ignored, this link ends the listening, which is why the valid link after it is
  // not taken either.
  platform::DeepLinks::Activate("vantuapp://payment-success?x=1");  // no order id: ignored
  EXPECT_FALSE(pm->isListeningForDeepLinks);
  EXPECT_FALSE(pm->returned);
  platform::DeepLinks::Activate("vantuapp://payment-success?order_id=3");
  EXPECT_FALSE(pm->returned);
  // The status line still shows the opening text, as neither link started a confirmation.
  EXPECT_EQ(pm->rectxt->text, "Payment Started");
}

TEST(CheckoutClaim, EveryCreditedOrderWaitsForItsCompletionNotOnlyTheLast) {
  AppHarness h;
  hub_tests::OpenHub(h);
  // Three orders are waiting, one under the single-value preference and two through Remember, and
  // all must be found together.
  platform::PlayerPrefs::SetInt("PendingOrderCompletion", 4);  // as an earlier version kept one
  money::OrderCompletion::Remember(5);
  money::OrderCompletion::Remember(6);
  for (int32_t id : {4, 5, 6}) EXPECT_TRUE(money::OrderCompletion::Remembers(id)) << id;
  h.remote().SetMode(testing_support::FakeRemoteData::Op::Shop,
                     testing_support::FakeRemoteData::Mode::Fail);
  // Failed calls must not drop an order from the list, or the shop would never hear of it.
  money::OrderCompletion::CompleteRemembered();
  h.Frames(3);
  for (int32_t id : {4, 5, 6}) EXPECT_TRUE(money::OrderCompletion::Remembers(id)) << id;
  h.remote().SetMode(testing_support::FakeRemoteData::Op::Shop,
                     testing_support::FakeRemoteData::Mode::Answer);
  money::OrderCompletion::CompleteRemembered();  // not this player's orders: dropped, not resent
  h.Frames(3);
  // Three calls that failed plus three that were answered; a dropped order is not sent a third
  // time.
  EXPECT_EQ(h.Calls("CompleteShopOrder"), 6);
  for (int32_t id : {4, 5, 6}) EXPECT_FALSE(money::OrderCompletion::Remembers(id)) << id;
}

// A return link no checkout took: the app (or the browser's page) was started with it after the
// checkout that opened it had gone. The hub claims its order as it opens; only the player's own
// paid order is credited, with its own pack, and the same link at a later start credits nothing.
TEST(CheckoutReturn, ALinkNoCheckoutTookIsClaimedWhenTheHubOpensAndCreditedOnce) {
  const std::string mine = hub_tests::kUser;
  struct Case {
    const char* name;
    const char* status;
    std::string owner;
    const char* link;
    // Also tells the checks which outcome to expect: 3 is the starting gold, so nothing was
    // credited, and 53 is that plus the 50 of pack 3.
    int32_t gold;  // after the hub has opened
  };
  const std::vector<Case> cases = {
      {"the player's paid order", "processing", mine, "vantuapp://payment-success?order_id=8", 53},
      {"another player's order", "processing", "09350000000",
       "vantuapp://payment-success?order_id=8", 3},
      {"an unpaid order", "pending", mine, "vantuapp://payment-success?order_id=8", 3},
      {"a link that names no order", "processing", mine, "vantuapp://payment-success?id=8", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    // A reference to the fake shop's own entry, so the status check below sees what the flow wrote
    // there.
    auto& order = h.remote().shopOrders()[8];
    order = {PaidOrder(8, 1255, 1, c.status), c.owner, ""};
    // Set before the hub opens, because the hub looks for a waiting link as it opens.
    platform::DeepLinks::SetPending(c.link);
    hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 3; });
    h.Wait(6);
    EXPECT_EQ(PlayerRow(h).gold, c.gold);
    EXPECT_EQ(hub::Mainish::instance->ingamegold, c.gold);
    EXPECT_EQ(PurchaseRow(h).pack3, c.gold == 3 ? 0 : 1);
    EXPECT_EQ(order.order.status, c.gold == 3 ? c.status : "completed");
    // No claim is left saved in any of the cases, whether the order was credited or refused.
    EXPECT_TRUE(money::OrderClaim::Load().empty());
    // The link is used up even when its order is refused, so it cannot come back by itself.
    EXPECT_FALSE(platform::DeepLinks::TakePending());

    // The same link when the app starts again.
    platform::DeepLinks::SetPending(c.link);
    // The paid order is completed by now, so this second claim is refused: gold stays at 53
    // instead of rising to 103, and pack3 stays at 1.
    h.Load("Mainscen");
    h.Wait(6);
    EXPECT_EQ(PlayerRow(h).gold, c.gold);
    EXPECT_EQ(PurchaseRow(h).pack3, c.gold == 3 ? 0 : 1);
    EXPECT_TRUE(money::OrderClaim::Load().empty());
  }
}
