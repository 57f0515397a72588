// The money screens under held, failed and lost answers on the in-memory service: a claim is
// kept from before it is sent, a credit and a payout's deduction from the moment they are made,
// no read replaces them, and every recovery ends with the server's rows holding each booking
// once.

#include <gtest/gtest.h>

#include "CheckoutScene.h"
#include "hub/Mainish.h"
#include "hub/UnsentWrite.h"
#include "money/OrderClaim.h"
#include "money/UnsentPayout.h"
#include "money/Withdraw.h"
#include "net/Connectiontry.h"
#include "net/GuardedOperation.h"
#include "platform/DeepLinks.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "records/Purchase.h"
#include "records/Withdraw.h"

using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

// The record type and the table name are given separately and must belong together. The result is
// the service's row, not what the app remembers.
template <class R>
R Stored(AppHarness& h, const char* api) {
  return h.remote().Get<R>(api, platform::Remote().CurrentUserId());
}

// Returns -1 when nothing is kept, because 0 is a real amount here: a payout of all the gold keeps
// a row with 0.
int32_t KeptGold() {
  std::optional<hub::UnsentWrite::Kept> kept = hub::UnsentWrite::Load();
  return kept ? kept->row.gold : -1;
}

}  // namespace

// Pack 1 turns 7 gold into 17. The Purchase row is written before the Player row, so holding the
// first write opens a gap in which the credit exists only on the device.
TEST(PurchaseCreditUnderFaults, TheCreditIsKeptAtOnceAndNoReadReplacesIt) {
  enum class Meanwhile { Nothing, HubReads, PlayerWriteFailsThenReruns };
  struct Case {
    const char* sequence;
    Meanwhile meanwhile;
  };
  const Case cases[] = {
      {"Purchase row write held: a quit now would find the credit kept", Meanwhile::Nothing},
      {"a hub read answers while the Purchase row write is held", Meanwhile::HubReads},
      {"the Player write after it fails, the watch's re-run sends the kept credit",
       Meanwhile::PlayerWriteFailsThenReruns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    AppHarness h;
    checkout_tests::BuyPack(h, 1, [](records::Player& p) { p.gold = 7; });
    h.remote().shopOrders()[47] = {checkout_tests::PaidOrder(47, 1253),
                                   std::string(hub_tests::kUser), ""};
    h.remote().SetMode("UpdateRow purchase/data/", Mode::Hold);
    // Set before the link arrives, because the Player write goes out by itself as soon as the held
    // Purchase write is released.
    if (c.meanwhile == Meanwhile::PlayerWriteFailsThenReruns)
      h.remote().SetMode("UpdateRow player/data/", Mode::Fail);
    platform::DeepLinks::Activate("vantuapp://payment-success?order_id=47");
    h.Wait(3);
    ASSERT_EQ(hub::Mainish::instance->ingamegold, 17);
    EXPECT_EQ(KeptGold(), 17);
    EXPECT_TRUE(hub::Mainish::instance->WritePending());
    if (c.meanwhile == Meanwhile::HubReads) {
      // The service still holds 7 gold at this point and answers with it. Taking over that row
      // would lose the credit, so the hub must stay at 17 while its own write is pending.
      hub::Mainish::instance->Readfromsercer();
      h.Wait(1);
      EXPECT_EQ(hub::Mainish::instance->ingamegold, 17);
    }
    h.remote().ReleaseAll();
    h.remote().SetMode("UpdateRow purchase/data/", Mode::Answer);
    h.Wait(3);
    if (c.meanwhile == Meanwhile::PlayerWriteFailsThenReruns) {
      // The failed write leaves the service at 7, and the kept row with 17 is all that remains of
      // the credit until the next attempt.
      EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 7);
      EXPECT_EQ(KeptGold(), 17);
      h.remote().SetMode("UpdateRow player/data/", Mode::Answer);
      hub::Mainish::instance->Updateserver();  // what the watch's re-run calls
      h.Wait(2);
    }
    EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 17);
    // The bought total started at 0, so 10 shows one booking. Repeating the write must send the
    // same finished row again and not add the pack anew.
    EXPECT_EQ(Stored<records::Player>(h, "player/data/").totalGbuy, 10);
    EXPECT_EQ(Stored<records::Purchase>(h, "purchase/data/").pack1, 1);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
    EXPECT_FALSE(net::GuardedPending());
  }
}

// A lost answer and an unreachable service look alike to the app, yet in the first case the order
// is already claimed. The kept claim lets it ask again in both, and the service must answer a
// repeated claim by the same player.
TEST(PurchaseClaimUnderFaults, AClaimWhoseAnswerIsLostIsMadeAgainAndCreditedOnce) {
  enum class Retry { HubOpensAgain, SameLinkAgain, HubOpensWhileTheClaimIsOnItsWay };
  struct Case {
    const char* sequence;
    Mode claim;  // how the checkout's claim is answered
    Retry retry;
  };
  const Case cases[] = {
      {"claim answer lost, the hub opens again", Mode::Lost, Retry::HubOpensAgain},
      {"claim answer lost, the same link again", Mode::Lost, Retry::SameLinkAgain},
      {"claim never sent (unreachable), the hub opens again", Mode::Unreachable,
       Retry::HubOpensAgain},
      {"the checkout is left before the claim is answered, its answer comes late", Mode::Hold,
       Retry::HubOpensWhileTheClaimIsOnItsWay},
  };
  const std::string link = "vantuapp://payment-success?order_id=61";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    AppHarness h;
    checkout_tests::BuyPack(h, 4, [](records::Player& p) { p.gold = 5; });
    // A reference to the service's own entry, so the checks further down see the used mark and the
    // status as the service changed them.
    auto& order = h.remote().shopOrders()[61];
    order = {checkout_tests::PaidOrder(61, 1256), std::string(hub_tests::kUser), ""};
    h.remote().SetMode("ClaimShopOrder", c.claim);
    platform::DeepLinks::Activate(link);
    // A held claim gets no answer however long the test waits, so 2 s are enough for it to go out.
    // The other cases run until the refusal is on screen.
    h.Wait(c.claim == Mode::Hold ? 2 : 6);
    EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 5);
    ASSERT_EQ(money::OrderClaim::Load().size(), 1u);  // kept from before the claim went out
    EXPECT_FALSE(money::OrderClaim::Load()[0].credited);
    // The hub's claim on the way back to the checkout is lost too; the link's is answered.
    if (c.retry != Retry::SameLinkAgain) h.remote().SetMode("ClaimShopOrder", Mode::Answer);
    switch (c.retry) {
      case Retry::HubOpensAgain:
        EXPECT_TRUE(h.IsShown("Checkout/notconfirmed"));
        h.Load("Mainscen");
        break;
      case Retry::SameLinkAgain:
        checkout_tests::BuyAgain(h, 4);
        h.remote().SetMode("ClaimShopOrder", Mode::Answer);
        platform::DeepLinks::Activate(link);
        break;
      case Retry::HubOpensWhileTheClaimIsOnItsWay:
        h.Load("Mainscen");
        h.Frames(3);
        // The answer now arrives after the checkout scene has been left. It must still lead to one
        // credit, together with whatever the hub did about the kept claim on opening.
        h.remote().ReleaseAll();
        break;
    }
    h.Wait(8);
    const auto player = Stored<records::Player>(h, "player/data/");
    // 5 gold plus the 100 of pack 4. Crediting both the first claim and its repetition would give
    // 205.
    EXPECT_EQ(player.gold, 105);
    EXPECT_EQ(player.diamond, 1);
    EXPECT_EQ(player.totalGbuy, 100);
    EXPECT_EQ(Stored<records::Purchase>(h, "purchase/data/").pack4, 1);
    EXPECT_EQ(Stored<records::Purchase>(h, "purchase/data/").lastpack, "100-61");
    EXPECT_TRUE(order.used);
    EXPECT_EQ(order.order.status, "completed");
    EXPECT_TRUE(money::OrderClaim::Load().empty());
    EXPECT_FALSE(net::GuardedPending());

    // Neither the link again nor the hub's next opening credits it a second time.
    checkout_tests::BuyAgain(h, 4);
    platform::DeepLinks::Activate(link);
    h.Wait(6);
    h.Load("Mainscen");
    h.Wait(3);
    EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 105);
    EXPECT_EQ(Stored<records::Purchase>(h, "purchase/data/").pack4, 1);
  }
}

// Holding only the Player write leaves the order claimed and credited on the device but not used
// up on the service. The credited mark on the kept claim is what prevents a second 20 gold.
TEST(PurchaseClaimUnderFaults, AnOrderCreditedButNotYetWrittenIsNotClaimedAgain) {
  // The credit is kept and its Player write is on its way: the service would still answer a
  // claim (its gold is not written), so neither the hub's opening nor the link claims again.
  AppHarness h;
  checkout_tests::BuyPack(h, 2, [](records::Player& p) { p.gold = 0; });
  auto& order = h.remote().shopOrders()[62];
  order = {checkout_tests::PaidOrder(62, 1254), std::string(hub_tests::kUser), ""};
  h.remote().SetMode("UpdateRow player/data/", Mode::Hold);
  platform::DeepLinks::Activate("vantuapp://payment-success?order_id=62");
  h.Wait(6);
  ASSERT_EQ(KeptGold(), 20);
  ASSERT_EQ(money::OrderClaim::Load().size(), 1u);
  EXPECT_TRUE(money::OrderClaim::Load()[0].credited);
  h.Load("Mainscen");
  h.Frames(5);
  checkout_tests::ChoosePack(h, 2);
  platform::DeepLinks::Activate("vantuapp://payment-success?order_id=62");
  h.Wait(6);
  EXPECT_TRUE(h.IsShown("Checkout/notconfirmed"));
  // Counts the claims of the whole test, so the 1 covers the first link, the hub's opening and the
  // repeated link together.
  EXPECT_EQ(h.Calls("ClaimShopOrder"), 1);
  EXPECT_EQ(hub::Mainish::instance->ingamegold, 20);
  // The mode changes before the release, so a write that follows the released one is answered and
  // not held in turn.
  h.remote().SetMode("UpdateRow player/data/", Mode::Answer);
  h.remote().ReleaseAll();
  h.Wait(3);
  EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 20);
  EXPECT_TRUE(order.used);
  // no
  EXPECT_TRUE(money::OrderClaim::Load().empty());
}

TEST(PayoutUnderFaults, TheRequestFollowsItsOneDeductionWhateverFails) {
  enum class Recovery { Release, Rerun, PressAgain, Reopen };
  struct Case {
    const char* sequence;
    const char* call;  // the call that is held or fails
    Mode mode;
    Recovery recovery;
  };
  // The server takes the gold off and opens the request in one booking under the request's key.
  const Case cases[] = {
      {"payout held: the request stays kept until it is answered", "RequestPayout", Mode::Hold,
       Recovery::Release},
      {"payout fails, the watch's re-run", "RequestPayout", Mode::Fail, Recovery::Rerun},
      {"payout fails, the player presses again", "RequestPayout", Mode::Fail, Recovery::PressAgain},
      {"payout's answer lost, the player presses again", "RequestPayout", Mode::Lost,
       Recovery::PressAgain},
      {"payout's answer lost, the screen opens again (as after a restart)", "RequestPayout",
       Mode::Lost, Recovery::Reopen},
      {"payout unreachable, the screen opens again", "RequestPayout", Mode::Unreachable,
       Recovery::Reopen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    AppHarness h;
    hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 40; });
    h.Click("Hub/WithdrawOpen");
    h.Wait(1);
    h.Type("Withdraw/cardno", "6037991234567890");
    h.Type("Withdraw/cardname", "Ali Rezaei");
    h.Type("Withdraw/phoneno", "09121234567");
    h.remote().SetMode(c.call, c.mode);
    h.Click("Withdraw/Request");
    h.Wait(2);
    // Held or lost, the server booked it; failed or unreachable, it did not.
    const bool booked = c.mode == Mode::Hold || c.mode == Mode::Lost;
    EXPECT_EQ(Stored<records::Withdraw>(h, "withdraw/data/").wd_condition, booked ? 1 : 0);
    ASSERT_TRUE(money::UnsentPayout::Load());
    EXPECT_EQ(money::UnsentPayout::Load()->value, 40);
    h.remote().SetMode(c.call, Mode::Answer);
    switch (c.recovery) {
      case Recovery::Release:
        h.remote().ReleaseAll();
        break;
      case Recovery::Rerun:
        money::Withdraw::instance->Updatecardonserver();
        break;
      case Recovery::PressAgain:
        h.Click("Withdraw/Request");
        break;
      case Recovery::Reopen:
        h.Click("Withdraw/Close");
        h.Click("Hub/WithdrawOpen");
        break;
    }
    h.Wait(12);  // the connection watch's re-runs follow 5 s after a lost connection
    const auto player = Stored<records::Player>(h, "player/data/");
    const auto request = Stored<records::Withdraw>(h, "withdraw/data/");
    EXPECT_EQ(player.gold, 0);
    EXPECT_EQ(player.totalMget, 40);
    EXPECT_EQ(request.wd_condition, 1);
    EXPECT_EQ(request.value, 40);
    EXPECT_EQ(request.total, 40);
    EXPECT_FALSE(money::UnsentPayout::Load());
    EXPECT_EQ(h.remote().payouts().size(), 1u);  // booked once, whatever was sent again
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
    EXPECT_FALSE(net::GuardedPending());
  }
}

TEST(PayoutUnderFaults, AKeptRequestWhoseDeductionNeverReachedTheServerIsDropped) {
  // As after a restart, a kept request the books refuse (its gold no longer there, say).
  AppHarness h;
  hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 40; });
  records::Withdraw request;
  request.user_id = platform::Remote().CurrentUserId();
  request.wd_condition = 1;
  request.value = 40;
  request.total = 40;
  money::UnsentPayout::Keep(request, "kept-key");
  h.remote().SetMode("RequestPayout", Mode::Refuse);  // the server refuses it
  h.Click("Hub/WithdrawOpen");
  h.Wait(3);
  EXPECT_FALSE(money::UnsentPayout::Load());
  EXPECT_TRUE(h.logs().ContainsSubstring("Payout request dropped"));
  EXPECT_EQ(Stored<records::Player>(h, "player/data/").gold, 40);
  EXPECT_EQ(Stored<records::Withdraw>(h, "withdraw/data/").wd_condition, 0);
  EXPECT_FALSE(net::GuardedPending());
}
