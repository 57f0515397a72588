// A payout end to end: the real app runs the payout example against a real server; the operator
// reviews and pays it, and the screen then takes a new request.

#include <gtest/gtest.h>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using testing_support::LocalServer;

// Runs the same script twice against one server, each time in an empty data folder, so what the
// second run knows of the first comes from the server's rows alone. Between the runs the operator
// commands close the first request and grant new gold.
TEST(PayoutEndToEnd, ARequestIsBookedPaidByTheOperatorAndANewOneTaken) {
  LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(server.RegisterAccount("09127770001", "secret-7"));
  server.Admin("grant 09127770001 100 0");
  const std::string script = std::string(CORVEX_SOURCE_DIR) + "/examples/payout.cvx";
  // Joins through users to pick this account's row. Values come back as text, so numbers are
  // compared as strings.
  auto field = [&](const std::string& table, const std::string& column) {
    return server.Scalar("SELECT t." + column + " FROM " + table +
                         " t JOIN users u ON u.id = t.user_id WHERE u.username = '09127770001'");
  };

  testing_support::TempDir first;
  auto run = testing_support::RunAppScript(first.path().string(), server.url(), script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(field("player", "gold"), "0");
  // The whole 100 is requested, so gold drops to 0. With no earlier request, last is 0 and total
  // is 0 + 100.
  EXPECT_EQ(field("player", "totalMget"), "100");
  EXPECT_EQ(field("withdraw", "\"value\""), "100");
  EXPECT_EQ(field("withdraw", "last"), "0");
  EXPECT_EQ(field("withdraw", "total"), "100");
  EXPECT_EQ(field("withdraw", "wd_condition"), "1");
  EXPECT_EQ(field("withdraw", "cardno"), "6037991234567890");

  const std::string review = server.Admin("payouts");
  EXPECT_NE(review.find("09127770001: 100 gold to card 6037991234567890"), std::string::npos)
      << review;
  EXPECT_NE(review.find("explained by the ledger"), std::string::npos) << review;
  // Must come before the second run: a request still open would keep the screen from taking
  // another.
  server.Admin("paid 09127770001");
  server.Admin("grant 09127770001 50 0");

  testing_support::TempDir second;
  run = testing_support::RunAppScript(second.path().string(), server.url(), script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(field("withdraw", "\"value\""), "50");
  // The first request's value moves into last, and total grows to 100 + 50 = 150, in step with
  // totalMget.
  EXPECT_EQ(field("withdraw", "last"), "100");
  EXPECT_EQ(field("withdraw", "total"), "150");
  EXPECT_EQ(field("withdraw", "wd_condition"), "1");
  EXPECT_EQ(field("player", "totalMget"), "150");
}
