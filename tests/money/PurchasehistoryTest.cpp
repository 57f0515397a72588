// The purchase history says the last pack as a player reads it, in either language.

#include <gtest/gtest.h>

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

}  // namespace
