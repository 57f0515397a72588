// The screens of buying gold say what a pack costs and what was bought, as a player reads them,
// in either language.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "money/Purchasehistory.h"
#include "platform/Settings.h"
#include "support/SceneHarness.h"

namespace {

TEST(PurchaseHistory, TheLastPackReadsAsGoldAndOrder) {
  struct Case {
    const char* stored;
    const char* english;
    const char* persian;
  };
  const Case cases[] = {
      {"100-1", "100 gold, order 1", "100 سکه، سفارش 1"},
      {"50-47", "50 gold, order 47", "50 سکه، سفارش 47"},
      {"0-47", "-", "-"},  // a chain that credited nothing
      {"0-", "-", "-"},
      {"100-", "-", "-"},
      {"", "", ""},  // a new account's row
      {"gift", "gift", "gift"},
      {"10-x-2", "10-x-2", "10-x-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    testing_support::SceneHarness h;
    platform::AppSettings().Set("language", "en");
    EXPECT_EQ(money::Purchasehistory::ReadablePack(c.stored), c.english);
    platform::AppSettings().Set("language", "fa");
    EXPECT_EQ(money::Purchasehistory::ReadablePack(c.stored), c.persian);
  }
}

// Stored times read as a date, a word and the hour and minute; the date and the time never run
// together in either language.
TEST(PurchaseHistory, TimesReadAsDateThenHourAndMinute) {
  struct Case {
    const char* stored;
    const char* english;
    const char* persian;
  };
  const Case cases[] = {
      {"2027-01-01 13:37:52", "2027-01-01 at 13:37", "2027-01-01، ساعت 13:37"},
      {"2026-12-20 09:30:00", "2026-12-20 at 09:30", "2026-12-20، ساعت 09:30"},
      {"", "", ""},  // a new account's row
      {"2027-01-01", "2027-01-01", "2027-01-01"},
      {"2027-01-0113:37:52", "2027-01-0113:37:52", "2027-01-0113:37:52"},
      {"2027-01-01 13:37:52 extra", "2027-01-01 13:37:52 extra", "2027-01-01 13:37:52 extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    testing_support::SceneHarness h;
    platform::AppSettings().Set("language", "en");
    EXPECT_EQ(money::Purchasehistory::ReadableTime(c.stored), c.english);
    platform::AppSettings().Set("language", "fa");
    EXPECT_EQ(money::Purchasehistory::ReadableTime(c.stored), c.persian);
  }
}

// Each pack's button says its price from the settings; a pack the setting has no price for says
// none.
TEST(PackList, EachPackSaysItsPrice) {
  struct Case {
    const char* language;
    const char* pack1;
    const char* pack6;
  };
  for (const Case& c : {Case{"en", "10 gold · 50,000 toman", "500 gold + 5 diamonds"},
                        Case{"fa", "۱۰ سکه · 50,000 تومان", "۵۰۰ سکه + ۵ الماس"}}) {
    SCOPED_TRACE(c.language);
    testing_support::AppHarness h;
    platform::AppSettings().Set("language", c.language);
    platform::AppSettings().Set("pack_prices_toman", "50000,95000,230000,450000,880000,x");
    hub_tests::OpenHub(h);
    h.Click("Hub/BuyGold");
    EXPECT_EQ(h.TextOf("Packs/Buypack1/Text"), c.pack1);
    EXPECT_EQ(h.TextOf("Packs/Buypack6/Text"), c.pack6) << "no price: none shown";
  }
}

}  // namespace
