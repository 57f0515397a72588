// What a paid match books on the player's record: gold, totals, counters and the daily score of
// staked, one-diamond and king-dunk games, and the audit line of every start, win and loss.

#include <gtest/gtest.h>

#include <regex>

#include "MatchFixture.h"
#include "match/DunkManager.h"
#include "match/Winmanager.h"
#include "records/MatchPrizes.h"

using namespace match_tests;
using hub::Mainish;
using scenes::PaidDunkMember;
using testing_support::AppHarness;

namespace {

// Plays paid matches to a win or a loss and checks that the booking agrees in the places that keep
// it: the hub's fields in memory, the Player row on the server and the daily score. The launch
// books the price and the start line, and the end books the prize, the counters and a new line
// over the old one, so the start has to be checked before the match is finished. The helpers bring
// expected and actual counters into one text form, which lets a single comparison also catch a
// count booked under the wrong stake.
constexpr int32_t kLadder[] = {10, 20, 50, 100, 200, 500};

/// A per-stake statistics text with one group set (key 0 is the one-diamond group "00").
std::string StatsWith(int32_t key, int32_t played, int32_t won, int32_t lost) {
  // StatsWith(20, 1, 1, 0) gives "10-0,0,0/20-1,1,0/50-0,0,0/" and so on to "00-0,0,0". A key
  // outside the list would leave every group at zero.
  std::string text;
  for (int32_t k : {10, 20, 50, 100, 200, 500, 0}) {
    if (!text.empty()) text += "/";
    // Key 0 needs its own spelling, since to_string would give "0" where the group is called "00".
    text += (k == 0 ? std::string("00") : std::to_string(k)) + "-";
    text += k == key
                ? std::to_string(played) + "," + std::to_string(won) + "," + std::to_string(lost)
                : "0,0,0";
  }
  return text;
}

/// The hub's in-memory dunk counters in the same text form.
std::string DunkStats(const Mainish& m) {
  // The order of the groups and the separators have to stay the same as in StatsWith, because the
  // two texts are compared whole.
  auto group = [](const char* key, int32_t p, int32_t w, int32_t l) {
    return std::string(key) + "-" + std::to_string(p) + "," + std::to_string(w) + "," +
           std::to_string(l);
  };
  return group("10", m.d10, m.d10w, m.d10l) + "/" + group("20", m.d20, m.d20w, m.d20l) + "/" +
         group("50", m.d50, m.d50w, m.d50l) + "/" + group("100", m.d100, m.d100w, m.d100l) + "/" +
         group("200", m.d200, m.d200w, m.d200l) + "/" + group("500", m.d500, m.d500w, m.d500l) +
         "/" + group("00", m.d00, m.d00w, m.d00l);
}

/// The counters of a game as they stand after its end: in the server's row for stack and tower,
/// in the hub's memory for dunk (dunk counters are not part of the row).
std::string CountersOf(AppHarness& h, Game game) {
  // The hub must be open for the default branch, which reads its instance. King dunk would land
  // there too and get the dunk counters, so its test reads the row's own texts instead.
  switch (game) {
    case Game::Stack:
      return ServerRow(h).Stack;
    case Game::Tower:
      return ServerRow(h).tower;
    default:
      return DunkStats(*Mainish::instance);
  }
}

// The switch names each game and has no default; King leaves it by break so that the function
// still ends in a return.
const char* NameOf(Game game) {
  switch (game) {
    case Game::Dunk:
      return "dunk";
    case Game::Stack:
      return "stack";
    case Game::Tower:
      return "tower";
    case Game::King:
      break;
  }
  return "king dunk";
}

}  // namespace

TEST(MatchBooking, AStakedWinOrLossAtEveryStakeMovesGoldTotalsCountersAndTheDailyScore) {
  // From 1000 gold and zero totals; the launch has taken the stake.
  struct Case {
    // At stake 100 the prize is 190: a win ends on 1000 - 100 + 190 = 1090 gold, with the net 90
    // in totalGwin and the full 190 in the daily score. A loss ends on 900, with -100 in
    // totalGloos and nothing in the daily score.
    int32_t stake;
    bool won;
    int32_t gold, totalGwin, totalGloos, daily;
  } cases[] = {
      {10, false, 990, 0, -10, 0},   {10, true, 1007, 7, 0, 17},
      {20, false, 980, 0, -20, 0},   {20, true, 1016, 16, 0, 36},
      {50, false, 950, 0, -50, 0},   {50, true, 1040, 40, 0, 90},
      {100, false, 900, 0, -100, 0}, {100, true, 1090, 90, 0, 190},
      {200, false, 800, 0, -200, 0}, {200, true, 1200, 200, 0, 400},
      {500, false, 500, 0, -500, 0}, {500, true, 1500, 500, 0, 1000},
  };
  // The three games share one table, so a change to a prize or a total has to hold for all of
  // them.
  for (Game game : {Game::Dunk, Game::Stack, Game::Tower}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(game)) + " at " + std::to_string(c.stake) +
                   (c.won ? ", won" : ", lost"));
      AppHarness h;
      Mainish& hub = OpenHubAt(h, c.stake, [](records::Player& p) { p.gold = 1000; });
      Launch(h, game);
      Finish(h, game, c.won, 3);
      EXPECT_EQ(hub.ingamegold, c.gold);
      EXPECT_EQ(hub.ingametotalGwin, c.totalGwin);
      // A dunk launch already books the stake here as a loss, -20 at stake 20, so the 0 after a
      // win means that the entry was taken back.
      EXPECT_EQ(hub.ingametotalGloos, c.totalGloos);
      EXPECT_EQ(CountersOf(h, game), StatsWith(c.stake, 1, c.won ? 1 : 0, c.won ? 0 : 1));
      EXPECT_EQ(DailyScore(), c.daily);
      // The end was written: the server holds what the hub holds.
      records::Player row = ServerRow(h);
      EXPECT_EQ(row.gold, c.gold);
      EXPECT_EQ(row.totalGwin, c.totalGwin);
      EXPECT_EQ(row.totalGloos, c.totalGloos);
      EXPECT_EQ(row.inGame, hub.ingamecheck);
    }
  }
}

TEST(MatchBooking, AOneDiamondGamePaysItsFixedPrizeIntoGoldAndTheWonTotalOnly) {
  struct Case {
    const char* name;
    Game game;
    PaidDunkMember member;
    bool won;
    // No gold is staked, so the whole prize counts as won: 7 for DunkManager, stack and tower, 3
    // for the other two dunk members.
    int32_t gold, totalGwin, daily;
  } cases[] = {
      {"DunkManager", Game::Dunk, PaidDunkMember::DunkManager, true, 107, 7, 7},
      {"DunkManager", Game::Dunk, PaidDunkMember::DunkManager, false, 100, 0, 0},
      {"DUnkGameManager", Game::Dunk, PaidDunkMember::DUnkGameManager, true, 103, 3, 3},
      {"DGameManager", Game::Dunk, PaidDunkMember::DGameManager, true, 103, 3, 3},
      {"DGameManager", Game::Dunk, PaidDunkMember::DGameManager, false, 100, 0, 0},
      {"stack", Game::Stack, PaidDunkMember::DunkManager, true, 107, 7, 7},
      {"stack", Game::Stack, PaidDunkMember::DunkManager, false, 100, 0, 0},
      {"tower", Game::Tower, PaidDunkMember::DunkManager, true, 107, 7, 7},
      {"tower", Game::Tower, PaidDunkMember::DunkManager, false, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.won ? ", won" : ", lost"));
    AppHarness h;
    Mainish& hub = OpenHubAt(
        h, 50,
        [](records::Player& p) {
          p.gold = 100;
          p.diamond = 3;
          // A loss total from earlier games, there to show that neither a win nor a loss for a
          // diamond touches it.
          p.totalGloos = -40;
        },
        0, c.member);
    // The books pay the prize of the member the ticket was issued for.
    const bool plain = c.member != PaidDunkMember::DunkManager;
    // A prize of 0 leaves the usual one in force: the DunkManager wins still expect 7. The verdict
    // is set before the launch, and it may hold the case by reference because the app ends with
    // the same pass of the loop.
    h.remote().SetVerdict([&c, plain](const records::MatchTicket&, const std::string&) {
      records::MatchOutcome o;
      o.win = c.won;
      o.prize = plain ? records::kPlainDiamondPrize : 0;
      return o;
    });
    Launch(h, c.game, Mode::OneDiamond);
    Finish(h, c.game, c.won, 2);
    EXPECT_EQ(hub.ingamediamond, 2);
    EXPECT_EQ(hub.ingamegold, c.gold);
    EXPECT_EQ(hub.ingametotalGwin, c.totalGwin);
    EXPECT_EQ(hub.ingametotalGloos, -40);
    // Diamond games count under "00", although the hub stands at stake 50.
    EXPECT_EQ(CountersOf(h, c.game), StatsWith(0, 1, c.won ? 1 : 0, c.won ? 0 : 1));
    EXPECT_EQ(DailyScore(), c.daily);
    EXPECT_EQ(ServerRow(h).gold, c.gold);
    if (c.won) {
      // The tower keeps its prize label under winlogo, the others under winimg. With no gold taken
      // at the start, the rise over 100 is the prize itself.
      EXPECT_EQ(h.TextOf(InScene(c.game == Game::Tower ? "winlogo/earncoins" : "winimg/earncoins")),
                std::to_string(c.gold - 100));
    }
  }
}

TEST(MatchBooking, KingDunkBooksOnTheCountersOfItsModeAndPays1000) {
  struct Case {
    Mode mode;
    bool won;
    // For gold the king costs 2, so a win ends on 100 - 2 + 1000 = 1098; opened by advertisements
    // it costs no gold and ends on 1100. totalGwin takes the full 1000 either way, without the 2
    // taken off.
    int32_t gold;
    const char *goldKing, *adKing;  // the Game and dunk texts the server receives
    int32_t totalGwin, daily;
  } cases[] = {
      {Mode::Staked, false, 98, "1,0,1", "0,0,0", 0, 0},
      {Mode::Staked, true, 1098, "1,1,0", "0,0,0", 1000, 1000},
      {Mode::Advertisements, false, 100, "0,0,0", "1,0,1", 0, 0},
      {Mode::Advertisements, true, 1100, "0,0,0", "1,1,0", 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode == Mode::Staked ? "gold" : "advertisements") +
                 (c.won ? ", won" : ", lost"));
    AppHarness h;
    Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
    Launch(h, Game::King, c.mode);
    // The end below is played for this scene, so a wrong one stops the whole test here.
    ASSERT_EQ(h.runtime().activeScene(), "KINGDUNK");
    Finish(h, Game::King, c.won, 6);
    EXPECT_EQ(hub.ingamegold, c.gold);
    EXPECT_EQ(hub.ingametotalGwin, c.totalGwin);
    EXPECT_EQ(hub.ingametotalGloos, 0);  // king dunk is not a stake
    EXPECT_EQ(DailyScore(), c.daily);
    records::Player row = ServerRow(h);
    // The field names mislead: Game holds the king games paid with gold and dunk those opened by
    // advertisements, each as played, won, lost. The mode not played must stay at "0,0,0".
    EXPECT_EQ(row.Game, c.goldKing);
    EXPECT_EQ(row.dunk, c.adKing);
    EXPECT_EQ(row.gold, c.gold);
    EXPECT_EQ(h.IsShown(InScene("diamondend")), c.won);
    EXPECT_EQ(h.IsShown(InScene("gameOverPanel")), !c.won);
    // Read in the won cases too, where this panel is hidden, so the price has to be filled in
    // whatever the outcome.
    EXPECT_EQ(h.TextOf(InScene("gameOverPanel/Again/Text")), "2");
  }
}

TEST(MatchBooking, EveryStartWinAndLossLeavesItsAuditLineWithTheLocalTime) {
  // Staked games at 20; the score is 4 (nets, the score text, or cubes dropped).
  struct Case {
    const char* name;
    Game game;
    Mode mode;
    PaidDunkMember member;
    // The forms differ between members: a staked loss at score 4 gives "DunkG-loos-4-20 - " from
    // DunkManager, but "DunkG-loos-20 - " without the score from the other two. Spaces and hyphens
    // count, since the line is matched whole.
    const char *start, *win, *loss;  // each followed by the time
  } cases[] = {
      {"DunkManager staked", Game::Dunk, Mode::Staked, PaidDunkMember::DunkManager,
       "DunkG-inGame-20 - ", "DunkG-win-20 - ", "DunkG-loos-4-20 - "},
      {"DunkManager one-diamond", Game::Dunk, Mode::OneDiamond, PaidDunkMember::DunkManager,
       "DunkD-inGame-", "DunkD-win-", "DunkD-loos-4-"},
      {"DUnkGameManager staked", Game::Dunk, Mode::Staked, PaidDunkMember::DUnkGameManager,
       "DunkG-inGame-20 - ", "DunkG-win-20 - ", "DunkG-loos-20 - "},
      {"DUnkGameManager one-diamond", Game::Dunk, Mode::OneDiamond, PaidDunkMember::DUnkGameManager,
       "DunkD-inGame-", "DunkD-win-3 - ", "DunkD-loos-Diamond - "},
      {"DGameManager staked", Game::Dunk, Mode::Staked, PaidDunkMember::DGameManager,
       "DunkG-inGame-20 - ", "DunkG-win-20 - ", "DunkG-loos-20 - "},
      {"DGameManager one-diamond", Game::Dunk, Mode::OneDiamond, PaidDunkMember::DGameManager,
       "DunkD-inGame-", "DunkD-win-3 - ", "DunkD-loos-Diamond - "},
      {"stack staked", Game::Stack, Mode::Staked, PaidDunkMember::DunkManager,
       "StackG-inGame-20 - ", "StackG-win-20 - ", "StackG-loos-4-20 - "},
      {"stack one-diamond", Game::Stack, Mode::OneDiamond, PaidDunkMember::DunkManager,
       "StackD-inGame-", "StackD-win-", "StackD-loos-4-"},
      {"tower staked", Game::Tower, Mode::Staked, PaidDunkMember::DunkManager,
       "TowerG-inGame-20 - ", "TowerG-win-20 - ", "TowerG-loos-4 - 20 - "},
      {"tower one-diamond", Game::Tower, Mode::OneDiamond, PaidDunkMember::DunkManager,
       "TowerD-inGame-", "TowerD-win-", "TowerD-loos-4 - "},
      {"king dunk for gold", Game::King, Mode::Staked, PaidDunkMember::DunkManager,
       "KingDunk-inGame-", "KingDunk-win-", "KingDunk-loos-4 - "},
      {"king dunk for advertisements", Game::King, Mode::Advertisements,
       PaidDunkMember::DunkManager, "KingAD-inGame-", "KingAD-win-", "KingAD-loos-4 - "},
  };
  auto form = [](const std::string& head) {
    // Puts a backslash before each character that has a meaning in a pattern, so the head is
    // matched as plain text. Only the shape of the time is fixed, because its value changes with
    // each run.
    std::string escaped = std::regex_replace(head, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    return std::regex(escaped + R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  };
  for (const Case& c : cases) {
    for (bool won : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (won ? ", won" : ", lost"));
      AppHarness h;
      Mainish& hub = OpenHubAt(
          h, 20,
          [](records::Player& p) {
            // The one balance covers each kind of start in the table: 20 gold, one diamond or the
            // king's 2 gold.
            p.gold = 100;
            p.diamond = 1;
          },
          0, c.member);
      Launch(h, c.game, c.mode);
      // Has to come before Finish, which replaces this line with the one for the win or the loss.
      EXPECT_TRUE(std::regex_match(hub.ingamecheck, form(c.start))) << hub.ingamecheck;
      EXPECT_EQ(ServerRow(h).inGame, hub.ingamecheck);
      Finish(h, c.game, won, 4);
      EXPECT_TRUE(std::regex_match(hub.ingamecheck, form(won ? c.win : c.loss))) << hub.ingamecheck;
      // The end must reach the server with its own line; a row still holding the start line would
      // fail here.
      EXPECT_EQ(ServerRow(h).inGame, hub.ingamecheck);
    }
  }
}
