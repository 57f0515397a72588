// The in-memory test double answers like the service, and can fail, empty, hold and reorder.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "records/Player.h"
#include "support/ClaimRuleCases.h"
#include "support/FakeRemoteData.h"

using testing_support::FakeRemoteData;

namespace {

class Fake : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.AddAccount("09120000001", "secret1");
    fake.Login("09120000001", "secret1", [](bool) {});
    // The login answer arrives with a step, so one is run here and the tests start with a
    // signed-in user.
    rt.Step(0.02);
  }
  // Declared before the double, so it is built first and destroyed last.
  engine::Runtime rt;
  FakeRemoteData fake;
};

TEST_F(Fake, AnswersArriveInALaterFrameLikeTheRealClient) {
  std::vector<records::Player> rows;
  bool answered = false;
  records::Player filter;
  filter.user_id = fake.CurrentUserId();
  fake.ReadRows<records::Player>("player/data/", filter, [&](std::vector<records::Player> r) {
    rows = std::move(r);
    answered = true;
  });
  // A double that called back from inside ReadRows would already have set the flag here.
  EXPECT_FALSE(answered);
  rt.Step(0.02);
  ASSERT_TRUE(answered);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].inGame, "NewUser");
  EXPECT_EQ(fake.calls().back(), "ReadRows player/data/");
}

TEST_F(Fake, HeldAnswersAreReleasedInAnyOrder) {
  fake.SetMode(FakeRemoteData::Op::UpdateRow, FakeRemoteData::Mode::Hold);
  // Records the gold of each answer in order of arrival, negated when the update failed, so one
  // comparison checks both order and success.
  std::vector<int> order;
  for (int gold : {1, 2, 3}) {
    records::Player p;
    p.user_id = fake.CurrentUserId();
    p.gold = gold;
    fake.UpdateRow("player/data/", p,
                   [&order, gold](bool ok) { order.push_back(ok ? gold : -gold); });
  }
  rt.Step(0.02);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(fake.held(), 3u);
  // The held answers are for 1, 2 and 3 gold. Releasing index 2 lets out 3, then index 0 lets out
  // 1, and ReleaseAll leaves 2 for last.
  fake.Release(2);
  fake.Release(0);
  rt.Step(0.02);
  fake.ReleaseAll();
  rt.Step(0.02);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  // The answer for 2 came last, yet 3 is stored: holding delays only the answers, while the writes
  // take effect in the order they were made.
  EXPECT_EQ(fake.Get<records::Player>("player/data/", fake.CurrentUserId()).gold, 3);
}

TEST_F(Fake, FailAndEmptyChangeNothing) {
  fake.SetMode(FakeRemoteData::Op::UpdateRow, FakeRemoteData::Mode::Fail);
  fake.SetMode(FakeRemoteData::Op::ReadRows, FakeRemoteData::Mode::Empty);
  records::Player p;
  p.user_id = fake.CurrentUserId();
  p.gold = 50;
  // Optionals tell an answer of false or zero rows apart from no answer at all.
  std::optional<bool> updated;
  std::optional<size_t> found;
  fake.UpdateRow("player/data/", p, [&](bool ok) { updated = ok; });
  fake.ReadRows<records::Player>("player/data/", p,
                                 [&](std::vector<records::Player> r) { found = r.size(); });
  rt.Step(0.02);
  EXPECT_EQ(updated, false);
  EXPECT_EQ(found, 0u);
  EXPECT_EQ(fake.Get<records::Player>("player/data/", fake.CurrentUserId()).gold, 0);
}

// The same table of cases as the server's own shop test: the double answers claims as the
// service does, with the books kept by the service.
TEST(FakeClaims, AClaimIsAnsweredAsTheServiceAnswersIt) {
  using testing_support::ClaimAnswer;
  using testing_support::ClaimMeanwhile;
  using ShopAnswer = FakeRemoteData::ShopAnswer;
  for (const testing_support::ClaimRuleCase& c : testing_support::ClaimRuleCases()) {
    SCOPED_TRACE(c.name);
    // A new runtime and double for each case, so orders, accounts and balances do not carry over.
    engine::Runtime rt;
    FakeRemoteData fake;
    fake.KeepBooks(true);
    fake.AddAccount("09120000001", "secret1");
    fake.AddAccount("09120000002", "secret2");
    auto signIn = [&](const char* name, const char* password) {
      fake.Login(name, password, [](bool) {});
      rt.Step(0.02);
    };
    // Claims order 7 as whoever is signed in at the time, and runs the frame that brings the
    // answer.
    auto claim = [&] {
      std::optional<ShopAnswer> answer;
      fake.ReadShopOrder(7, true, [&](ShopAnswer a, const records::ShopOrder&) { answer = a; });
      rt.Step(0.02);
      EXPECT_TRUE(answer.has_value());
      // An answer outside the three known ones, or none at all, becomes -1. That matches no named
      // answer, so the comparison with the table fails instead of passing by chance.
      return answer == ShopAnswer::Done       ? ClaimAnswer::Done
             : answer == ShopAnswer::NotFound ? ClaimAnswer::NotFound
             : answer == ShopAnswer::Refused  ? ClaimAnswer::Refused
                                              : static_cast<ClaimAnswer>(-1);
    };
    // Takes the row by value and fills in the signed-in user, so the cases below set only the
    // money.
    auto write = [&](records::Player row) {
      row.user_id = fake.CurrentUserId();
      fake.WritePlayer(row, [](records::BookingAnswer, const records::MoneyFields&) {});
      rt.Step(0.02);
    };
    const bool paid = std::string(c.status) == "processing";
    // The order belongs to the first account whatever the case; only its status and paid date
    // vary, the date being filled in just for "processing".
    fake.shopOrders()[7] = {
        records::ShopOrder{7, c.status, paid ? "2026-12-24T10:00:00" : "", {{1776, 1}}},
        "09120000001"};
    signIn("09120000001", "secret1");
    EXPECT_EQ(claim(), c.first);
    records::Player row;
    // What happens between the two claims, which may change how the second one is answered.
    switch (c.meanwhile) {
      case ClaimMeanwhile::Nothing:
        break;
      case ClaimMeanwhile::TheCreditWritten:
        // The balance and its running total rise together: 500 gold as bought, with 5 diamonds
        // below. The win case raises gold through totalGwin instead, so the two differ in where
        // the gold came from.
        row.gold = row.totalGbuy = 500;
        row.diamond = row.totalDget = 5;
        write(row);
        break;
      case ClaimMeanwhile::AWinWritten:
        row.gold = row.totalGwin = 1000;
        write(row);
        break;
      case ClaimMeanwhile::Completed:
        fake.CompleteShopOrder(7, [](ShopAnswer a) { EXPECT_EQ(a, ShopAnswer::Done); });
        rt.Step(0.02);
        break;
    }
    // The second claim then comes from an account that does not own the order.
    if (c.byOther) signIn("09120000002", "secret2");
    EXPECT_EQ(claim(), c.second);
  }
}

}  // namespace
