// The daily-spin example run by the real corvex binary against a server started here: the prize
// and the spin record reach the server's Player row, and a second spin the same day is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/SpinPrizes.h"
#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

std::string Field(const testing_support::LocalServer& server, const std::string& column) {
  return server.PlayerField("09121234567", column);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('/', start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

TEST(SpinScript, ThePrizeAndTheSpinRecordAreOnTheServer) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(server.RegisterAccount("09121234567", "secret-1"));
  server.Admin("grant 09121234567 10 1");
  const std::string script = std::string(CORVEX_SOURCE_DIR) + "/examples/daily-spin.cvx";

  testing_support::TempDir data;
  auto run = testing_support::RunAppScript(data.path().string(), server.url(), script, 7);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<std::string> record = Split(Field(server, "dmodel"));
  ASSERT_GE(record.size(), 4u);
  const int sector = std::stoi(record[record.size() - 3]);
  ASSERT_GE(sector, 0);
  ASSERT_LT(sector, 12);
  EXPECT_EQ(record[record.size() - 2], "1");
  const engagement::SpinPrize& prize = engagement::kSpinPrizes[sector];
  const bool gold = prize.kind == engagement::SpinPrize::Kind::Gold;
  const bool diamond = prize.kind == engagement::SpinPrize::Kind::Diamond;
  EXPECT_EQ(Field(server, "gold"), std::to_string(10 + (gold ? prize.amount : 0)));
  EXPECT_EQ(Field(server, "diamond"), std::to_string(1 + (diamond ? prize.amount : 0)));
  EXPECT_EQ(Field(server, "totalGwin"), std::to_string(gold ? prize.amount : 0));
  if (prize.kind != engagement::SpinPrize::Kind::Nothing) {
    EXPECT_EQ(Field(server, "inGame").rfind(prize.auditCode, 0), 0u);
  }

  // A fresh data folder (no local date) on the same day: the server's record refuses the spin.
  testing_support::TempDir other;
  auto again = testing_support::RunAppScript(other.path().string(), server.url(), script, 7);
  EXPECT_NE(again.exitCode, 0);
  EXPECT_NE(again.output.find("hidden Todaydone"), std::string::npos) << again.output;
}
