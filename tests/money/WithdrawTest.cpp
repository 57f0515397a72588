// The payout screen on its real hub panel and the in-memory service: the card and phone rules,
// the amounts, the request row's last and total, and retries that never deduct twice.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "money/Purchasehistory.h"
#include "money/Withdraw.h"
#include "net/Connectiontry.h"
#include "platform/net/RemoteClient.h"
#include "records/Withdraw.h"

using money::Withdraw;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

/// Opens the hub with `gold` and then the payout screen, read and ready.
Withdraw& OpenPayout(AppHarness& h, int32_t gold,
                     const std::function<void(records::Withdraw&)>& shapeRow = {}) {
  hub_tests::OpenHub(h, [gold](records::Player& p) { p.gold = gold; });
  if (shapeRow) {
    auto row =
        h.remote().Get<records::Withdraw>("withdraw/data/", platform::Remote().CurrentUserId());
    // Stored before the click below, so that the screen's read on opening finds the changed row.
    shapeRow(row);
    h.remote().Put("withdraw/data/", row);
  }
  h.Click("Hub/WithdrawOpen");
  h.Wait(1);
  Withdraw* w = Withdraw::instance;
  EXPECT_NE(w, nullptr);
  return *w;
}

// Leaves the amount alone: unless a test clicks Down, the request is for all the gold held.
void Fill(AppHarness& h, const std::string& card, const std::string& phone) {
  h.Type("Withdraw/cardno", card);
  h.Type("Withdraw/cardname", "علی رضایی");
  h.Type("Withdraw/phoneno", phone);
}

// Reads the service's stored row, so checks see what was really written and not what the screen
// holds in memory.
records::Withdraw Row(AppHarness& h) {
  return h.remote().Get<records::Withdraw>("withdraw/data/", platform::Remote().CurrentUserId());
}
records::Player PlayerRow(AppHarness& h) {
  return h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId());
}

}  // namespace

// A request goes out only if both numbers pass. The card needs 16 digits with nothing between
// them; the phone needs 11 digits starting with 0. Each failing case breaks just one of the two,
// so the error shown can be tied to its cause.
TEST(PayoutChecks, CardAndPhoneCountDecimalDigitsOfAnyScript) {
  struct Case {
    const char* card;
    const char* phone;
    bool cardOk, phoneOk;
  };
  const Case cases[] = {
      {"6037991234567890", "09121234567", true, true},
      {"۶۰۳۷۹۹۱۲۳۴۵۶۷۸۹۰", "۰۹۱۲۱۲۳۴۵۶۷", true, true},    // Persian digits
      {"603799123456789", "09121234567", false, true},    // 15 digits
      {"60379912345678901", "09121234567", false, true},  // 17 digits
      {"6037 9912 3456 7890", "09121234567", false, true},
      {"6037-9912-3456-7890", "09121234567", false, true},
      {"6037991234567890", "9121234567", true, false},     // no leading 0
      {"6037991234567890", "+989121234567", true, false},  // country code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " / " + c.phone);
    AppHarness h;
    // A new harness and 50 gold per case, so an open request from one case can't block the next.
    Withdraw& w = OpenPayout(h, 50);
    Fill(h, c.card, c.phone);
    h.Click("Withdraw/Request");
    h.Frames(2);
    EXPECT_EQ(h.IsShown("cardnoerror"), !c.cardOk);
    EXPECT_EQ(h.logs().Contains(c.cardOk ? "Card number is valid." : "Card number is invalid."),
              true);
    // With a bad card the phone's error isn't checked, since the card's result already decides the
    // outcome.
    if (c.cardOk) {
      EXPECT_EQ(h.IsShown("phonenoerror"), !c.phoneOk);
    }
    h.Wait(3);
    // A sent request takes all 50 gold and opens the row; a refused one must leave gold, row and
    // onprogress untouched.
    const bool sent = c.cardOk && c.phoneOk;
    EXPECT_EQ(Row(h).wd_condition, sent ? 1 : 0);
    EXPECT_EQ(PlayerRow(h).gold, sent ? 0 : 50);
    EXPECT_EQ(w.onprogress, sent ? 1 : 0);
  }
}

// Follows one amount through the screen: 37 gold offered, lowered to 5, requested, and the 32 left
// offered in turn.
TEST(PayoutAmounts, TheScreenOffersTheGoldAndShowsItsMoneyValue) {
  AppHarness h;
  Withdraw& w = OpenPayout(h, 37);
  h.Frames(1);
  EXPECT_EQ(h.TextOf("Withdraw/cointext"), "37");
  // One gold is worth 1000 in money, so 37 shows as 37000.
  EXPECT_EQ(h.TextOf("Withdraw/cashtext"), "37000");
  EXPECT_FALSE(h.IsShown("Withdraw/minamounttxt"));
  h.Click("Withdraw/Up");  // never above the gold held
  EXPECT_EQ(w.coint, 37);
  // 37 - 32 = 5, low enough for the minimum-amount hint to appear.
  for (int i = 0; i < 32; ++i) h.Click("Withdraw/Down");
  h.Frames(1);
  EXPECT_EQ(w.coint, 5);
  EXPECT_TRUE(h.IsShown("Withdraw/minamounttxt"));
  // The hint does not block: 5 gold are requested.
  Fill(h, "6037991234567890", "09121234567");
  h.Click("Withdraw/Request");
  h.Wait(3);
  EXPECT_EQ(Row(h).value, 5);
  // Only the requested 5 are taken: 37 - 5 = 32, and totalMget rises by the same 5.
  EXPECT_EQ(PlayerRow(h).gold, 32);
  EXPECT_EQ(PlayerRow(h).totalMget, 5);
  EXPECT_EQ(w.coint, 32);  // the remaining gold is offered next
  EXPECT_TRUE(h.IsShown("Withdraw/paidtext"));
  // An open request keeps the button shut.
  h.Click("Withdraw/Request");
  h.Wait(3);
  // A second request would have taken the 32 now on offer and left 0.
  EXPECT_EQ(PlayerRow(h).gold, 32);
}

// The amount is typed as well as stepped: its digits (Persian ones too) give the gold asked for,
// held within 0 and the gold the player has, and the field shows what will be asked for.
TEST(PayoutAmounts, ATypedAmountIsHeldWithinTheGold) {
  struct Case {
    const char* typed;
    int32_t gold;
    const char* shown;
  };
  const Case cases[] = {
      {"25", 25, "25"},
      {"۲۵", 25, "25"},
      {"160", 160, "160"},
      {"500", 160, "160"},  // more than the player has
      {"", 0, "0"},
      {"x", 0, "0"},
      {"-5", 5, "5"},  // no sign: the digits alone
      {"999999999", 160, "160"},
      {"050", 50, "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AppHarness h;
    Withdraw& w = OpenPayout(h, 160);
    h.Type("Withdraw/cointext", c.typed);
    h.Frames(1);
    EXPECT_EQ(w.coint, c.gold);
    EXPECT_EQ(h.TextOf("Withdraw/cointext"), c.shown);
    EXPECT_EQ(h.TextOf("Withdraw/cashtext"), std::to_string(c.gold * Withdraw::kMoneyPerGold));
  }
  // A typed amount is what the request asks for, and the steps go on from it.
  AppHarness h;
  Withdraw& w = OpenPayout(h, 160);
  h.Type("Withdraw/cointext", "50");
  h.Click("Withdraw/Up");
  h.Frames(1);
  EXPECT_EQ(h.TextOf("Withdraw/cointext"), "51");
  Fill(h, "6037991234567890", "09121234567");
  h.Click("Withdraw/Request");
  h.Wait(3);
  EXPECT_EQ(Row(h).value, 51);
  EXPECT_EQ(PlayerRow(h).gold, 109);
  EXPECT_EQ(w.coint, 109);
}

// The card typed is valid, yet its check never logs a result: with nothing to pay out, the click
// ends before the card is looked at.
TEST(PayoutAmounts, ZeroGoldDoesNothing) {
  AppHarness h;
  OpenPayout(h, 0);
  Fill(h, "6037991234567890", "09121234567");
  h.Click("Withdraw/Request");
  h.Wait(2);
  EXPECT_FALSE(h.logs().Contains("Card number is valid."));
  EXPECT_EQ(Row(h).wd_condition, 0);
}

// Books two requests on one account. When the second is booked, the first one's value becomes last
// and is also counted in total.
TEST(PayoutRow, LastAndTotalFollowTheRequestsBefore) {
  AppHarness h;
  OpenPayout(h, 100);
  Fill(h, "6037991234567890", "09121234567");
  // 100 - 70 = 30 requested, which leaves 70 for the second request.
  for (int i = 0; i < 70; ++i) h.Click("Withdraw/Down");
  h.Click("Withdraw/Request");
  h.Wait(3);
  records::Withdraw first = Row(h);
  EXPECT_EQ(first.value, 30);
  EXPECT_EQ(first.last, 0);
  EXPECT_EQ(first.total, 30);
  EXPECT_EQ(first.cardname, "علی رضایی");
  // The operator pays it and closes the request; the screen opens for a new one.
  first.wd_condition = 0;
  // Changes only the service's row; the screen learns of it by being closed and opened again.
  h.remote().Put("withdraw/data/", first);
  h.Click("Withdraw/Close");
  h.Click("Hub/WithdrawOpen");
  h.Wait(1);
  EXPECT_EQ(h.TextOf("Withdraw/cardno"), "6037991234567890");  // taken from the row
  EXPECT_FALSE(h.IsShown("Withdraw/paidtext"));
  // Starts from the 70 left, so 50 clicks bring the amount to 20.
  for (int i = 0; i < 50; ++i) h.Click("Withdraw/Down");
  h.Click("Withdraw/Request");
  h.Wait(3);
  const records::Withdraw second = Row(h);
  EXPECT_EQ(second.value, 20);
  // last is the 30 before, total is 30 + 20 = 50, and gold is 100 - 30 - 20 = 50.
  EXPECT_EQ(second.last, 30);
  EXPECT_EQ(second.total, 50);
  EXPECT_EQ(PlayerRow(h).gold, 50);
  EXPECT_EQ(PlayerRow(h).totalMget, 50);
}

TEST(PayoutRetry, AFailedWriteIsSentAgainWithoutASecondDeduction) {
  struct Case {
    const char* name;
    const char* failing;  // the write that fails once
  };
  // The gold is taken off and the request opened by one booking.
  const Case cases[] = {{"the payout", "RequestPayout"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    OpenPayout(h, 40);
    Fill(h, "6037991234567890", "09121234567");
    h.remote().SetMode(c.failing, Mode::Fail);
    h.Click("Withdraw/Request");
    h.Wait(2);
    EXPECT_TRUE(net::Connectiontry::instance->withdrawupdatef);
    EXPECT_EQ(Row(h).wd_condition, 0);
    h.remote().SetMode(c.failing, Mode::Answer);
    Withdraw::instance->Updatecardonserver();  // what the watch's re-run calls
    h.Wait(3);
    EXPECT_FALSE(net::Connectiontry::instance->withdrawupdatef);
    EXPECT_EQ(PlayerRow(h).gold, 0);
    EXPECT_EQ(PlayerRow(h).totalMget, 40);
    EXPECT_EQ(Row(h).value, 40);
    EXPECT_EQ(Row(h).total, 40);
    EXPECT_EQ(Row(h).wd_condition, 1);
  }
}

TEST(PayoutHistory, ShowsThePayoutsMoneyValuesByTheRequestsState) {
  struct Case {
    int32_t condition;
    const char *current, *last, *lastDone, *total;
  };
  const Case cases[] = {{1, "3000", "2000", "2000", "5000"}, {0, "0", "2000", "3000", "5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    AppHarness h;
    hub_tests::OpenHub(h, [](records::Player& p) {
      p.totalGbuy = 70;
      p.totalDget = 1;
    });
    auto row = Row(h);
    row.value = 3;
    row.last = 2;
    row.total = 5;
    row.wd_condition = c.condition;
    row.time = "2026-12-20 09:30:00";
    h.remote().Put("withdraw/data/", row);
    h.Load("purchasehistory");
    h.Wait(2);
    EXPECT_EQ(h.TextOf("History/Payouts/currentpay"), c.current);
    EXPECT_EQ(h.TextOf("History/Payouts/lastpay"), c.last);
    EXPECT_EQ(h.TextOf("History/Payouts/lastdonepay"), c.lastDone);
    EXPECT_EQ(h.TextOf("History/Payouts/totalpay"), c.total);
    EXPECT_EQ(h.TextOf("History/Payouts/datetxt"),
              money::Purchasehistory::ReadableTime("2026-12-20 09:30:00"));
    EXPECT_EQ(h.TextOf("History/Packs/pack1b"), "0");
    EXPECT_EQ(h.TextOf("History/Packs/totalb"), "70");
    // The hub's totals follow while the screen is open.
    hub::Mainish::instance->ingametotalGbuy = 80;
    h.Frames(1);
    EXPECT_EQ(h.TextOf("History/Packs/totalb"), "80");
    EXPECT_FALSE(h.IsShown("noresult"));
  }
}

TEST(PayoutHistory, AnUnreadableRowEndsInNoResult) {
  AppHarness h;
  hub_tests::OpenHub(h);
  // Set after the hub has opened, so that only the history screen's read comes back empty.
  h.remote().SetMode("ReadRows withdraw/data/", Mode::Empty);
  h.Load("purchasehistory");
  h.Wait(2);
  EXPECT_TRUE(h.IsShown("noresult"));
  EXPECT_TRUE(h.logs().Contains("No results!"));
}
