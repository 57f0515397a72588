// How a paid match ends and what follows: the tower's pending win, the stack's win found once,
// the dunk end (baskets, ball, best score), play again, back to the hub and a failed write.

#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"
#include "match/Stackmanager.h"
#include "match/Winmanager.h"
#include "net/Connectiontry.h"

using namespace match_tests;
using hub::Mainish;
using testing_support::AppHarness;
using Answer = testing_support::FakeRemoteData::Mode;

namespace {

// The lookup runs afresh on each call and its result is dereferenced unchecked, so the tower scene
// must already be loaded by Launch.
match::Winmanager& Tower() {
  return *engine::Object::FindObjectOfType<match::Winmanager>();
}

}  // namespace

// The loss comes first here. The start takes 20 of the 100 gold, GameOver settles the match as
// lost, and the Win that follows must leave 80 gold, a loss total of -20 and a daily score of 0.
TEST(TowerMatch, ALossWhileTheWinIsPendingMakesTheConfirmedWinBookNothing) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
  Launch(h, Game::Tower);
  match::Winmanager& tower = Tower();
  // The click count ends up in the audit text, which is why the loss is expected there as "loos-6"
  // in front of the stake 20.
  tower.clicks = 6;
  tower.win = true;  // the judging found the target and scheduled the win 2 s later
  h.Wait(1);
  tower.GameOver();  // a cube slides within the 2 s
  EXPECT_TRUE(h.logs().Contains("Game Over! A dead object has moved."));
  h.Wait(1);
  // Called by hand at the 2 s mark to play the scheduled confirmation, because the test set the
  // win flag itself instead of letting the judging run.
  tower.Win();
  h.Frames(4);
  EXPECT_TRUE(tower.GOver);
  EXPECT_FALSE(tower.check);
  EXPECT_FALSE(tower.canclick);
  EXPECT_EQ(hub.ingamegold, 80);
  EXPECT_EQ(hub.ingametotalGwin, 0);
  EXPECT_EQ(hub.ingametotalGloos, -20);
  EXPECT_EQ(DailyScore(), 0);
  EXPECT_FALSE(h.logs().Contains("win"));
  // A result of 0 from rfind with start position 0 means the text begins with this prefix. What
  // follows it is left out of the comparison.
  EXPECT_EQ(hub.ingamecheck.rfind("TowerG-loos-6 - 20 - ", 0), 0u) << hub.ingamecheck;
  // The confirmation still repacks the statistics text.
  EXPECT_EQ(hub.ingametower, "10-0,0,0/20-1,0,1/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
  EXPECT_TRUE(h.IsShown(InScene("End")));
  EXPECT_TRUE(h.IsShown(InScene("looslogo")));
  EXPECT_FALSE(h.IsShown(InScene("winlogo")));
  EXPECT_FALSE(h.IsShown(InScene("crane")));
  EXPECT_EQ(h.TextOf(InScene("End/Again/Text")), "20");
  // The start and the result screen: two writes, however many frames the screen stays.
  h.Frames(10);
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), 2);
  EXPECT_EQ(ServerRow(h).tower, hub.ingametower);
}

// The mirror case, with the win booked before the cube slides. 100 gold less the stake of 50 plus
// the prize of 90 gives 140, and the late GameOver may change neither the gold, the counters nor
// the result screen.
TEST(TowerMatch, AWonMatchCannotBeLostAfterwards) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 50, [](records::Player& p) { p.gold = 100; });
  Launch(h, Game::Tower);
  Finish(h, Game::Tower, true, 8);
  // Copied before the late GameOver, so that the comparison below notices any rewriting of the
  // audit text, even one that leaves the gold alone.
  std::string audit = hub.ingamecheck;
  Tower().GameOver();  // a cube slides after the win
  h.Frames(4);
  EXPECT_FALSE(Tower().GOver);
  EXPECT_EQ(hub.ingamegold, 140);
  EXPECT_EQ(hub.s50w, 1);
  EXPECT_EQ(hub.s50l, 0);
  EXPECT_EQ(hub.ingamecheck, audit);
  EXPECT_TRUE(h.IsShown(InScene("winlogo")));
  EXPECT_FALSE(h.IsShown(InScene("looslogo")));
  // One write for the start and one for the win. A third would mean that the late GameOver had
  // booked something.
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), 2);
}

TEST(StackMatch, TheWinIsFoundOnceWhenTheScoreTextShowsTheTarget) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 10, [](records::Player& p) { p.gold = 100; });
  LaunchWithoutTicket(h, Game::Stack);
  auto* stack = engine::Object::FindObjectOfType<match::Stackmanager>();
  EXPECT_EQ(stack->having, -10);
  const std::string target = std::to_string(stack->Winscore);
  stack->scoretext->text = "1" + target;  // not the target, though it contains it
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("Gameplay"));
  stack->scoretext->text = target;
  h.Frames(2);
  stack->scoretext->text = target + "1";
  h.Frames(2);
  stack->scoretext->text = target;  // the player keeps tapping; the score passes the target again
  h.Frames(4);
  EXPECT_EQ(h.logs().Count("win"), 1);
  EXPECT_EQ(hub.ingamegold, 107);
  EXPECT_EQ((std::array{hub.c10, hub.c10w, hub.c10l}), (std::array{1, 1, 0}));
  EXPECT_FALSE(h.IsShown("Gameplay"));
  EXPECT_TRUE(h.IsShown(InScene("Endlogo")));
  EXPECT_TRUE(h.IsShown(InScene("winimg")));
  EXPECT_EQ(h.TextOf(InScene("winimg/earncoins")), "17");
  EXPECT_EQ(h.TextOf(InScene("Endlogo/Again/Text")), "10");
}

TEST(DunkMatch, TheEndHidesTheBallAndClearsTheBasketsEveryFrameAndALossUpdatesTheBestScore) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    AppHarness h;
    OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
    Launch(h, Game::Dunk);
    EXPECT_TRUE(h.IsShown("Basket1"));
    Finish(h, Game::Dunk, won, 2);
    EXPECT_FALSE(h.IsShown("Ball"));
    EXPECT_FALSE(h.IsShown("Basket1"));
    EXPECT_FALSE(h.IsShown("Basket2"));
    // The end has already hidden the baskets once. Showing one again and running a single frame
    // tells repeated clearing apart from clearing done only at the moment the match ends.
    h.Find("Basket2")->SetActive(true);  // a basket brought back after the end
    h.Frames(1);
    EXPECT_FALSE(h.IsShown("Basket2"));
    // The exact 1 also shows that the best score is not updated again in the extra frame, although
    // the baskets are cleared in it.
    EXPECT_EQ(StandInDunkPlay::Current()->bestScoreUpdates, won ? 0 : 1);
    EXPECT_TRUE(h.IsShown(InScene("gameOverPanel")));
    EXPECT_FALSE(h.IsShown(InScene("diamondend")));
    EXPECT_EQ(h.IsShown(InScene("winimg")), won);
    EXPECT_EQ(h.IsShown(InScene("loosimg")), !won);
    EXPECT_EQ(h.TextOf(InScene("gameOverPanel/Again/Text")), "20");
    EXPECT_EQ(h.logs().Contains("win"), won);
  }
}

TEST(PlayAgain, WithTooLittleGoldOnlyTheNoticeShowsOtherwiseTheSameStakeIsLaunchedAgain) {
  struct Case {
    const char* name;
    Game game;
    const char* again;  // the end panel's play-again button
    const char* scene;
  } cases[] = {
      {"dunk", Game::Dunk, "gameOverPanel/Again", "Dunk"},
      {"stack", Game::Stack, "Endlogo/Again", "Stack"},
      {"tower", Game::Tower, "End/Again", "F1"},
      {"king dunk", Game::King, "gameOverPanel/Again", "KINGDUNK"},
  };
  for (const Case& c : cases) {
    for (bool enough : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (enough ? ", enough gold" : ", too little gold"));
      AppHarness h;
      // Stake 50 (king dunk: 2): after the first game 49 or 50 gold are left (king: 1 or 2).
      const bool king = c.game == Game::King;
      const int32_t gold = (king ? 3 : 99) + (enough ? 1 : 0);
      Mainish& hub = OpenHubAt(h, 50, [&](records::Player& p) { p.gold = gold; });
      Launch(h, c.game);
      Finish(h, c.game, false, 1);
      // Taken after the loss is booked, so the comparison below counts only what the click on play
      // again causes.
      int writes = h.Calls("UpdateRow player/data/");
      const int32_t left = hub.ingamegold;
      h.Click(InScene(c.again));
      h.Frames(4);
      // The active scene has the same name whether or not the game was launched again, so this
      // line cannot tell the two apart. The notice, the gold, the writes and the counter do that.
      EXPECT_EQ(h.runtime().activeScene(), c.scene);
      EXPECT_EQ(h.IsShown(InScene("notenofcointxt")), !enough);
      if (!enough) {
        EXPECT_EQ(hub.ingamegold, left);
        EXPECT_EQ(h.Calls("UpdateRow player/data/"), writes);
        continue;
      }
      // A fresh manager booked a second start at the same price.
      EXPECT_EQ(hub.ingamegold, 0);
      EXPECT_EQ(h.Calls("UpdateRow player/data/"), writes + 1);
      // Two starts are booked by now, the launch and the click, so the counter must read 2. A
      // scene that reloaded without booking would leave it at 1.
      int32_t played = king                    ? hub.KD
                       : c.game == Game::Dunk  ? hub.d50
                       : c.game == Game::Stack ? hub.c50
                                               : hub.s50;
      EXPECT_EQ(played, 2);
    }
  }
}

// The diamond pays for the first game, so the 30 gold stay untouched until its win adds 7. Playing
// again then costs the stake of 20, which leaves 17.
TEST(PlayAgain, AfterAOneDiamondGameItIsAStakedGame) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) {
    p.gold = 30;
    p.diamond = 1;
  });
  Launch(h, Game::Dunk, Mode::OneDiamond);
  Finish(h, Game::Dunk, true, 5);
  EXPECT_TRUE(h.IsShown(InScene("diamondend")));
  h.Click(InScene("diamondend/Again"));
  h.Frames(4);
  EXPECT_FALSE(hub.dunkDgame);
  EXPECT_EQ(hub.ingamediamond, 0);
  EXPECT_EQ(hub.ingamegold, 30 + 7 - 20);
  // The diamond game does not count as a game at stake 20, so only the second start shows here.
  EXPECT_EQ(hub.d20, 1);
  EXPECT_FALSE(engine::Object::FindObjectOfType<match::DunkManager>()->isdiamondgame);
}

TEST(BackToHub, EveryEndPanelsBackButtonLoadsTheHubWhichReadsTheRecordAgain) {
  struct Case {
    Game game;
    bool won;
    const char* back;
  } cases[] = {
      {Game::Dunk, false, "gameOverPanel/Back"},
      {Game::Stack, true, "Endlogo/Back"},
      {Game::Tower, false, "End/Back"},
      {Game::King, true, "diamondend/Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    AppHarness h;
    // This reference is used again after the hub scene has been loaded anew, so it relies on the
    // Mainish object outliving the scene change.
    Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
    Launch(h, c.game);
    Finish(h, c.game, c.won, 1);
    const int32_t gold = hub.ingamegold;
    // Counted after the match, so earlier reads of the record are left out and the one extra read
    // belongs to the hub's new opening.
    int reads = h.Calls("ReadRows player/data/");
    h.Click(InScene(c.back));
    ASSERT_TRUE(h.WaitForScene("Mainscen", 1));
    h.Frames(3);
    EXPECT_EQ(h.Calls("ReadRows player/data/"), reads + 1);
    EXPECT_EQ(hub.ingamegold, gold);  // the end had been written before the read
    h.Wait(1);                        // a win's gold counts up
    EXPECT_EQ(h.TextOf("Hub/canvasgold"), std::to_string(gold));
  }
}

TEST(GuardedWrite, AFailedEndWriteKeepsTheBookingForTheNextWrite) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 100, [](records::Player& p) { p.gold = 500; });
  Launch(h, Game::Stack);
  h.remote().SetMode("UpdateRow player/data/", Answer::Fail);
  Finish(h, Game::Stack, true);
  EXPECT_TRUE(h.logs().Contains("Update failed!"));
  EXPECT_TRUE(net::Connectiontry::instance->playerupdatef);
  // The stake and the prize are the server's own bookings (ticket and result): only the
  // counters and the audit line wait for the write.
  EXPECT_EQ(ServerRow(h).gold, 590);
  EXPECT_EQ(ServerRow(h).Stack,
            "10-0,0,0/20-0,0,0/50-0,0,0/100-1,0,1/200-0,0,0/500-0,0,0/00-0,0,0");
  EXPECT_EQ(hub.ingamegold, 590);

  h.remote().SetMode("UpdateRow player/data/", Answer::Answer);
  net::Connectiontry::reruns.playerUpdate();  // what the watch re-runs once a probe succeeds
  h.Frames(3);
  EXPECT_FALSE(net::Connectiontry::instance->playerupdatef);
  records::Player row = ServerRow(h);
  EXPECT_EQ(row.gold, 590);
  EXPECT_EQ(row.Stack, "10-0,0,0/20-0,0,0/50-0,0,0/100-1,1,0/200-0,0,0/500-0,0,0/00-0,0,0");
  EXPECT_EQ(row.inGame.rfind("StackG-win-100 - ", 0), 0u) << row.inGame;
}
