// The game history screen: filled once from the refreshed record, with the diamond column and
// the totals summed as the screen shows them.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "engagement/Gamehistory.h"
#include "hub/Mainish.h"
#include "platform/RemoteClient.h"

using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

struct Shown {
  std::string path, text;
};

}  // namespace

TEST(GamehistoryScreen, SumsEachGamesColumnsAndTotals) {
  struct Case {
    const char* name;
    std::function<void(records::Player&)> shape;
    std::vector<Shown> shown;
  };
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
         p.Stack = "10-0,0,0/20-2,1,1/50-0,0,0/100-0,0,0/200-0,0,0/500-5,0,5/00-1,1,0";
         p.totalGwin = 1234;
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
        {"lastgame", "StackG-win-20 - 2026-12-24 10:00:00"},
        {"totalwingold", "1234"},
        {"totalloosgold", "-560"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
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
  row.tower = "10-9,5,4/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";
  h.remote().Put("player/data/", row);
  h.remote().SetMode("ReadRows player/data/", Mode::Hold);
  h.Load("Gamehistory");
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "");  // still waiting behind the busy message
  h.remote().SetMode("ReadRows player/data/", Mode::Answer);
  h.remote().ReleaseAll();
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "9");
  hub::Mainish::instance->s10 = 50;
  h.Frames(5);
  EXPECT_EQ(h.TextOf("Tower/s10"), "9");
}
