// The difficulty situation the dunk managers hand the ball and the baskets.

#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/Object.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"

using namespace match_tests;
using scenes::PaidDunkMember;
using testing_support::AppHarness;

// Checks which of the four situation flags a paid match carries once its scene is up, for a given
// warcheck level and player record. Each case starts a fresh app, opens the hub with that record
// and level, launches, and reads the flags from the manager object found in the new scene, so the
// record has to be in place before the launch. The first test launches without a ticket, which
// leaves the game to work the situation out itself.
TEST(Difficulty, DunkManagerComparesNetGoldPlusPrizeWithTheStakeUnderTheServersLevel) {
  struct Case {
    const char* name;
    // totalGwin shifts X: stake 10 pays 17, so X is 7 from zero totals and 12 when 5 gold were
    // already won. A totalDget of -1 leaves just veteran set, while -2 gives the same flags as 0.
    int32_t stake, totalGwin, totalDget, warcheck;
    bool hard, mid, low, veteran;
  } cases[] = {
      // Totals 0 before the launch: having = -stake, so X = prize - stake.
      {"10: X 7 below the stake", 10, 0, 0, 100, false, false, true, false},
      {"10: X 7 below the stake", 10, 0, 0, 200, false, true, false, false},
      {"10: X 7 below the stake", 10, 0, 0, 300, true, false, false, false},
      {"200: X 200 equal to the stake", 200, 0, 0, 100, false, true, false, false},
      {"200: X 200 equal to the stake", 200, 0, 0, 200, true, false, false, false},
      {"200: X 200 equal to the stake", 200, 0, 0, 300, true, true, false, false},
      {"10: ahead, X 12 above the stake", 10, 5, 0, 100, true, false, false, false},
      {"10: ahead, X 12 above the stake", 10, 5, 0, 200, true, true, false, false},
      {"10: ahead, X 12 above the stake", 10, 5, 0, 300, true, true, true, false},
      {"10: a level the table does not know", 10, 5, 0, 50, false, false, false, false},
      {"500: only veteran", 500, 0, 0, 300, false, false, false, true},
      {"500: only veteran", 500, 5000, 0, 100, false, false, false, true},
      {"marker -1: only veteran", 10, 5, -1, 300, false, false, false, true},
      {"marker -2 counts as no marker", 10, 5, -2, 300, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", warcheck " + std::to_string(c.warcheck));
    AppHarness h;
    OpenHubAt(
        h, c.stake,
        [&](records::Player& p) {
          p.gold = 1000;
          p.totalGwin = c.totalGwin;
          p.totalDget = c.totalDget;
        },
        c.warcheck);
    LaunchWithoutTicket(h, Game::Dunk);
    auto* m = engine::Object::FindObjectOfType<match::DunkManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hardsit, c.hard);
    EXPECT_EQ(m->midsit, c.mid);
    EXPECT_EQ(m->lowsit, c.low);
    EXPECT_EQ(m->veteran, c.veteran);
  }
}

TEST(Difficulty, TheOtherTwoDunkManagersSetNoFlags) {
  for (PaidDunkMember member : {PaidDunkMember::DUnkGameManager, PaidDunkMember::DGameManager}) {
    AppHarness h;
    // Stake 500 at level 300 is a pair that sets veteran in the table above, so four clear flags
    // here tell something about the member.
    OpenHubAt(
        h, 500, [](records::Player& p) { p.gold = 1000; }, 300, member);
    Launch(h, Game::Dunk);
    auto* m = engine::Object::FindObjectOfType<match::DunkManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->hardsit || m->midsit || m->lowsit || m->veteran);
  }
}

TEST(Difficulty, KingDunkIsHardUnderLevel200OrWhenOpenedByAdvertisementsAndVeteranUnder300) {
  struct Case {
    int32_t warcheck;
    Mode mode;
    // The flags are independent: level 300 by advertisements sets both, but for gold it sets
    // veteran alone, so the level that makes a gold game hard is 200 itself, not 200 and up.
    bool hard, veteran;
  } cases[] = {
      {0, Mode::Staked, false, false},         {200, Mode::Staked, true, false},
      {0, Mode::Advertisements, true, false},  {300, Mode::Staked, false, true},
      {300, Mode::Advertisements, true, true}, {100, Mode::Staked, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.warcheck) + (c.mode == Mode::Staked ? " gold" : " ads"));
    AppHarness h;
    // The 10 gold are less than the hub's stake of 20 but cover the king's own price of 2.
    OpenHubAt(
        h, 20, [](records::Player& p) { p.gold = 10; }, c.warcheck);
    Launch(h, Game::King, c.mode);
    auto* m = engine::Object::FindObjectOfType<match::Kingdunkmng>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hardsit, c.hard);
    EXPECT_EQ(m->veteran, c.veteran);
  }
}
