// The game history screen: filled once from the refreshed record, with the diamond column and
// the totals summed as the screen shows them.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "engagement/Gamehistory.h"
#include "engagement/LastGame.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/Settings.h"
#include "platform/net/RemoteClient.h"

using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

// One expected label: the widget path handed to TextOf, and the exact text it must hold.
struct Shown {
  std::string path, text;
};

}  // namespace

// Each case shapes the player's row before the hub opens, loads the screen and gives it five
// frames to refresh and fill. Only then are the labels read, so this covers the whole way from
// stored text to screen.
TEST(GamehistoryScreen, SumsEachGamesColumnsAndTotals) {
  struct Case {
    const char* name;
    std::function<void(records::Player&)> shape;
    std::vector<Shown> shown;
  };
  // A ladder text holds one group per stake, as stake-played,won,lost, parted by slashes. For the
  // tower row, s00 shows 2 + 1 = 3 rather than 7, so TotalPlayed is 4 + 3 = 7 and not 11.
  const std::vector<Case> cases = {
      {"tower at 10 and the diamond column",
       [](records::Player& p) {
         // s10 played 4, won 1, lost 3; s00 counter 7, won 2, lost 1.
         p.tower = "10-4,1,3/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-7,2,1";
       },
       {{"Tower/s10", "4"},
        {"Tower/s10w", "1"},
        {"Tower/s10l", "3"},
        {"Tower/s00", "3"},  // decided diamond games, not the hub's own 00 counter
        {"Tower/s00w", "2"},
        {"Tower/TotalPlayed", "7"},
        {"Tower/TotalWon", "3"},
        {"Tower/TotalLost", "4"}}},
      {"a won diamond dunk game and stakes across the ladder",
       [](records::Player& p) {
         // Played is 2 + 5 + 1 = 8, won 1 + 0 + 1 = 2, lost 1 + 5 + 0 = 6; the diamond group
         // counts in the totals beside the gold stakes.
         p.Stack = "10-0,0,0/20-2,1,1/50-0,0,0/100-0,0,0/200-0,0,0/500-5,0,5/00-1,1,0";
         p.totalGwin = 1234;
         // The loss is stored negative and its label keeps the sign.
         p.totalGloos = -560;
         p.inGame = "StackG-win-20 - 2026-12-24 10:00:00";
       },
       {{"Stack/c20", "2"},
        {"Stack/c500l", "5"},
        {"Stack/c00", "1"},
        {"Stack/c00w", "1"},
        {"Stack/TotalPlayed", "8"},
        {"Stack/TotalWon", "2"},
        {"Stack/TotalLost", "6"},
        {"lastgame", "Stack · Stake 20 gold · Won · 2026-12-24 10:00:00"},
        {"totalwingold", "1234"},
        {"totalloosgold", "-560"}}},
      {"the king dunk, by gold and by advertisements",
       [](records::Player& p) {
         p.Game = "5,2,3";  // paid with gold: played, won, lost
         p.dunk = "4,1,3";  // opened by advertisements
       },
       {{"King/KD", "5"},
        {"King/KDW", "2"},
        {"King/KDL", "3"},
        {"King/ka", "4"},
        {"King/kaw", "1"},
        {"King/kal", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    // The expected last-game line is English, while fresh settings give Persian, so the language
    // must be set after the harness is built and before the screen fills.
    platform::AppSettings().Set("language", "en");
    hub_tests::OpenHub(h, c.shape);
    h.Load("Gamehistory");
    h.Frames(5);
    for (const Shown& s : c.shown) EXPECT_EQ(h.TextOf(s.path), s.text) << s.path;
  }
}

TEST(GamehistoryScreen, WaitsForTheRefreshAndIsNotRefilledWhileOpen) {
  AppHarness h;
  hub_tests::OpenHub(h, [](records::Player& p) {
    p.tower = "10-4,1,3/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";
  });
  // The server changes behind the hub's back; the screen's own refresh must bring it.
  auto row = h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId());
  // The hub has already read 4 for this stake. A 9 on the label can therefore come only from the
  // screen's own refresh.
  row.tower = "10-9,5,4/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";
  h.remote().Put("player/data/", row);
  // The hold must be in place before the load, or the screen's read would be answered at once and
  // the waiting state never seen.
  h.remote().SetMode("ReadRows player/data/", Mode::Hold);
  h.Load("Gamehistory");
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "");  // still waiting behind the busy message
  // Answering is restored first, so that later reads go straight through; ReleaseAll then lets the
  // held one finish.
  h.remote().SetMode("ReadRows player/data/", Mode::Answer);
  h.remote().ReleaseAll();
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "9");
  // Changing the hub's counter after the fill must leave the label alone: it would turn to 50 if
  // the screen copied the counters every frame.
  hub::Mainish::instance->s10 = 50;
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "9");
}

TEST(GamehistoryScreen, TheTabInViewIsMarkedAndTheDunkTableSaysItCountsThisSessionOnly) {
  AppHarness h;
  hub_tests::OpenHub(h);
  h.Load("Gamehistory");
  h.Frames(5);
  const char* tabs[] = {"Tower", "Dunk", "Stack", "King"};
  for (const char* chosen : tabs) {
    SCOPED_TRACE(chosen);
    h.Click(std::string(chosen) + "Tab");
    for (const char* t : tabs) {
      const bool on = std::string(t) == chosen;
      EXPECT_EQ(h.IsShown(t), on) << t;
      // Faces are compared with the chosen tab's own face, so no particular colour is fixed; the
      // other three just have to differ from it.
      const engine::Color face = h.Get<engine::Image>(std::string(t) + "Tab")->color;
      EXPECT_EQ(face == h.Get<engine::Image>(std::string(chosen) + "Tab")->color, on) << t;
    }
  }
  // The loop ends on King, so the dunk table has to be brought back before its note can be seen.
  h.Click("DunkTab");
  EXPECT_TRUE(h.IsShown("Dunk/SessionNote"));
  EXPECT_EQ(h.Find("Tower/SessionNote"), nullptr);  // the tower's counters are the server's
}

TEST(LastGame, AuditLinesReadAsGameCostResultAndTime) {
  AppHarness h;  // the app's settings, fresh
  constexpr const char* kTime = "2027-01-01 13:37:52";
  EXPECT_EQ(engagement::LastGame(std::string("DunkG-win-20 - ") + kTime),
            std::string("دانک · مبلغ 20 سکه · برده · ") + kTime);
  platform::AppSettings().Set("language", "en");
  // With two numbers the first is the score and the last the stake: "loos-3-50" reads as 50 gold.
  // A diamond game costs 1 diamond whatever number follows, as in "DunkD-win-3". The time may
  // follow " - " or a bare dash.
  struct Case {
    std::string audit, shown;
  } cases[] = {
      {std::string("DunkG-inGame-20 - ") + kTime, "Dunk · Stake 20 gold · Not finished"},
      {std::string("DunkG-win-500 - ") + kTime, "Dunk · Stake 500 gold · Won"},
      {std::string("DunkG-loos-3-50 - ") + kTime, "Dunk · Stake 50 gold · Lost"},  // score 3
      {std::string("DunkG-loos-50 - ") + kTime, "Dunk · Stake 50 gold · Lost"},
      {std::string("DunkD-win-3 - ") + kTime, "Dunk · 1 diamond · Won"},
      {std::string("DunkD-loos-Diamond - ") + kTime, "Dunk · 1 diamond · Lost"},
      {std::string("StackD-inGame-") + kTime, "Stack · 1 diamond · Not finished"},
      {std::string("StackG-loos-12-10 - ") + kTime, "Stack · Stake 10 gold · Lost"},
      {std::string("TowerG-loos-7 - 100 - ") + kTime, "Tower · Stake 100 gold · Lost"},
      {std::string("TowerD-loos-4 - ") + kTime, "Tower · 1 diamond · Lost"},
      {std::string("KingDunk-win-") + kTime, "King dunk · 2 gold · Won"},
      {std::string("KingAD-loos-6 - ") + kTime, "King dunk · Advertisements · Lost"},
  };
  for (const Case& c : cases) EXPECT_EQ(engagement::LastGame(c.audit), c.shown + " · " + kTime);
  EXPECT_EQ(engagement::LastGame(std::string("5spin5coin-") + kTime),
            std::string("Daily spin · ") + kTime);
  EXPECT_EQ(engagement::LastGame("NewUser"), "No game yet");
  // What it cannot read is shown as it stands.
  for (const char* raw : {"", "SomethingElse", "DunkG-win-20 - yesterday", "FooG-win-2027"})
    EXPECT_EQ(engagement::LastGame(raw), raw);
}
