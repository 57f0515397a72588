// A staked dunk game at stake 20 from a hub holding 100 gold, played while the server's answers
// fail, stall, come in another order or find the phone offline: each sequence ends with the
// server's Player row holding every booking exactly once, the hub agreeing with it, and the
// player free to go on (nothing pending, no busy message).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchFixture.h"
#include "accounts/Sessionid.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "games/dunk/SlingshotBall.h"
#include "hub/HubScene.h"
#include "match/DunkManager.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "net/GuardedOperation.h"
#include "platform/net/RemoteClient.h"
#include "support/StubHttpServer.h"

using namespace match_tests;
using hub::Mainish;
using net::CanvasMessageManager;
using net::Connectiontry;
using testing_support::AppHarness;
using Reply = testing_support::FakeRemoteData::Mode;

namespace {

constexpr const char* kWrite = "UpdateRow player/data/";
constexpr const char* kRead = "ReadRows player/data/";
constexpr const char* kSiteRead = "ReadRows player/gamesit/";
constexpr const char* kSessionRead = "ReadOneRow sessionid/data/";

constexpr int32_t kAfterStart = 80;  // 100 less the stake of 20
constexpr int32_t kAfterWin = 116;   // and the prize of 36

/// What a good probe leads to 5 s later: the watch re-runs the first pending operation.
void GoodProbeReRun(AppHarness& h) {
  Connectiontry::instance->Updateafternetout();
  h.Frames(8);
}

/// Leaves the ended game through its end panel's back button and runs the frames of the hub's
/// read.
void Back(AppHarness& h) {
  h.Click("Canvas/gameOverPanel/Back");
  ASSERT_TRUE(h.WaitForScene("Mainscen", 1));
  h.Frames(8);
}

bool BusyShowing() {
  return CanvasMessageManager::Instance->messageShowing();
}

}  // namespace

TEST(GuardedFaults, NoBookingIsLostDoubledOrLeftUnsent) {
  struct Case {
    const char* sequence;
    std::function<void(AppHarness&, Mainish&)> play;
    int32_t gold;                      // on the server and in the hub at the end
    const char* auditPrefix;           // of the server row's audit line
    Reply startWrite = Reply::Answer;  // how the launch's start write is answered
  };
  const std::vector<Case> cases = {
      {"win write fails, Back to the hub, good probe: the hub's read keeps the prize and the "
       "re-run sends it",
       [](AppHarness& h, Mainish& hub) {
         h.remote().SetMode(kWrite, Reply::Fail);
         Finish(h, Game::Dunk, true);
         Back(h);
         EXPECT_EQ(hub.ingamegold, kAfterWin);  // not the server's 80
         EXPECT_TRUE(BusyShowing());
         h.remote().SetMode(kWrite, Reply::Answer);
         GoodProbeReRun(h);
       },
       kAfterWin, "DunkG-win-20 - "},
      {"win write on its way, Back to the hub: the read waits for the write's answer",
       [](AppHarness& h, Mainish& hub) {
         h.remote().SetMode(kWrite, Reply::Hold);
         Finish(h, Game::Dunk, true);
         Back(h);
         EXPECT_EQ(hub.ingamegold, kAfterWin);
         h.remote().SetMode(kWrite, Reply::Answer);
         h.remote().ReleaseAll();
         h.Frames(8);
       },
       kAfterWin, "DunkG-win-20 - "},
      {"a read's answer stalls past a write made meanwhile: the late answer is not taken",
       [](AppHarness& h, Mainish& hub) {
         Finish(h, Game::Dunk, true);
         h.Click("Canvas/gameOverPanel/Back");
         ASSERT_TRUE(h.WaitForScene("Mainscen", 1));
         h.remote().SetMode(kRead, Reply::Hold);
         h.Frames(8);          // the read's answer is held...
         hub.ingamegold += 4;  // ...while a change is booked and written
         hub.Updateserver();
         h.Frames(4);
         h.remote().SetMode(kRead, Reply::Answer);
         h.remote().ReleaseAll();  // the stale answer (116) arrives last
         h.Frames(8);
       },
       kAfterWin + 4, "DunkG-win-20 - "},
      {"the phone goes offline between the win write's session check and its send, good probe",
       [](AppHarness& h, Mainish&) {
         h.remote().SetMode(kSessionRead, Reply::Hold);
         Finish(h, Game::Dunk, true);
         Connectiontry::instance->SetIsConnected(false);
         h.remote().SetMode(kSessionRead, Reply::Answer);
         h.remote().ReleaseAll();
         h.Frames(4);
         EXPECT_TRUE(Connectiontry::instance->playerupdatef);  // nothing was sent
         Connectiontry::instance->SetIsConnected(true);
         GoodProbeReRun(h);
       },
       kAfterWin, "DunkG-win-20 - "},
      {"the phone goes offline between the read's session check and its send, good probe",
       [](AppHarness& h, Mainish& hub) {
         Finish(h, Game::Dunk, true);
         h.Frames(4);
         h.remote().SetMode(kSessionRead, Reply::Hold);
         hub.Readfromsercer();
         Connectiontry::instance->SetIsConnected(false);
         h.remote().SetMode(kSessionRead, Reply::Answer);
         h.remote().ReleaseAll();
         h.Frames(4);
         EXPECT_TRUE(Connectiontry::instance->playerreadf);  // nothing was read
         Connectiontry::instance->SetIsConnected(true);
         GoodProbeReRun(h);
       },
       kAfterWin, "DunkG-win-20 - "},
      {"the win write fails twice in one run: the second failure is re-run too",
       [](AppHarness& h, Mainish&) {
         h.remote().SetMode(kWrite, Reply::Fail);
         Finish(h, Game::Dunk, true);
         GoodProbeReRun(h);  // fails again
         EXPECT_TRUE(Connectiontry::instance->justone);
         h.remote().SetMode(kWrite, Reply::Answer);
         GoodProbeReRun(h);
       },
       kAfterWin, "DunkG-win-20 - "},
      {"the start write stalls and the win is booked meanwhile: one write on its way at a time, "
       "the latest record last",
       [](AppHarness& h, Mainish&) {
         h.remote().SetMode(kWrite, Reply::Answer);
         StandInDunkPlay::Current()->ReachTarget();
         h.Frames(4);
         EXPECT_EQ(h.remote().held(), 1u);
         EXPECT_EQ(h.Calls(kWrite), 1);  // the win's write waits for the start's answer
         h.remote().ReleaseAll();
         h.Frames(8);
         EXPECT_EQ(h.Calls(kWrite), 2);
       },
       kAfterWin, "DunkG-win-20 - ", Reply::Hold},
      {"a late Gamesit answer does not uncover a failing write",
       [](AppHarness& h, Mainish& hub) {
         Finish(h, Game::Dunk, true);
         h.Frames(4);
         h.remote().SetMode(kSiteRead, Reply::Hold);
         hub.Readfromsercer();
         h.Frames(6);
         h.remote().SetMode(kWrite, Reply::Fail);
         hub.ingamegold += 1;
         hub.Updateserver();
         h.Frames(4);
         h.remote().SetMode(kSiteRead, Reply::Answer);
         h.remote().ReleaseAll();
         h.Frames(4);
         EXPECT_TRUE(BusyShowing());  // the write is still pending
         h.remote().SetMode(kWrite, Reply::Answer);
         GoodProbeReRun(h);
       },
       kAfterWin + 1, "DunkG-win-20 - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    AppHarness h;
    Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
    h.remote().SetMode(kWrite, c.startWrite);
    Launch(h, Game::Dunk);
    c.play(h, hub);
    records::Player row = ServerRow(h);
    EXPECT_EQ(row.gold, c.gold);
    EXPECT_EQ(row.inGame.rfind(c.auditPrefix, 0), 0u) << row.inGame;
    EXPECT_EQ(row.totalGwin, 16);  // one win at stake 20, booked once
    EXPECT_EQ(hub.ingamegold, c.gold);
    EXPECT_FALSE(net::GuardedPending());
    EXPECT_FALSE(BusyShowing());
  }
}

TEST(GuardedFaults, PlayClickedTwiceBeforeTheNextFrameTakesOneStake) {
  // From the hub, and play again from the end panel of a lost game.
  const char* paths[] = {"Hub/G1/Play", "Canvas/gameOverPanel/Again"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    AppHarness h;
    Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
    int32_t expected = kAfterStart;
    if (std::string(path).rfind("Canvas/", 0) == 0) {
      Launch(h, Game::Dunk);
      Finish(h, Game::Dunk, false);
      expected -= 20;
    }
    // Both clicks land before the frame that loads the scene (the driver's click runs one).
    auto* button = h.Get<engine::Button>(path);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(button->Click());
    h.Frames(8);
    EXPECT_EQ(hub.ingamegold, expected);
    EXPECT_EQ(ServerRow(h).gold, expected);
    EXPECT_EQ(ServerRow(h).totalGloos, expected - 100);
  }
}

TEST(GuardedFaults, TheBallWaitsForTheStartBookingToBeConfirmed) {
  // The start is booked by the match's ticket: no scene, no ball, until it is answered. Once
  // the match runs, it takes its input whatever the network does (a held write included), so
  // that its log replays the same on the server.
  AppHarness h;
  Mainish& hub = hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 100; });
  h.remote().SetMode(testing_support::FakeRemoteData::Op::Ticket, Reply::Hold);
  h.Click("Hub/G1/Play");
  h.Frames(5);
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  EXPECT_EQ(engine::Object::FindObjectOfType<dunk::SlingshotBall>(), nullptr);
  EXPECT_EQ(hub.ingamegold, 100);  // the stake shows taken once the server says so
  h.remote().SetMode(testing_support::FakeRemoteData::Op::Ticket, Reply::Answer);
  h.remote().SetMode(kWrite, Reply::Hold);
  h.remote().ReleaseAll();
  ASSERT_TRUE(h.WaitForScene("Dunk", 1));
  EXPECT_EQ(hub.ingamegold, kAfterStart);
  h.Frames(3);
  auto* ball = engine::Object::FindObjectOfType<dunk::SlingshotBall>();
  ASSERT_NE(ball, nullptr);
  CanvasMessageManager::Instance->SetMessageActive(true);  // even under the busy message
  h.Press(540, 900);
  h.Drag(498, 490);
  h.Release();
  h.Frames(2);
  EXPECT_TRUE(ball->isShot);
  h.remote().SetMode(kWrite, Reply::Answer);
  h.remote().ReleaseAll();
  h.Frames(3);
  EXPECT_EQ(ServerRow(h).gold, kAfterStart);
}

TEST(GuardedFaults, TheNetOutPanelShowsWhileTheConnectionIsLost) {
  testing_support::StubHttpServer web({{"/", {200, "ok"}}});
  AppHarness h;
  Mainish& hub = hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 100; });
  Connectiontry* watch = Connectiontry::instance;
  engine::GameObject* netout = CanvasMessageManager::Instance->netout;
  auto probe = [&](const std::string& url) {
    watch->testUrl = url;
    engine::Time::SetTimeScale(0);  // the probe answers in real time; delays start afterwards
    engine::RoutineHandle r = watch->StartCoroutine(watch->CheckConnectionWithRetry());
    ASSERT_TRUE(h.WaitForReal([&] { return !watch->IsRunning(r); }));
    engine::Time::SetTimeScale(1);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    bool shown;
  };
  const Step steps[] = {
      {"a write stops for lack of connection",
       [&] {
         watch->SetIsConnected(false);
         hub.ingamegold = 150;
         hub.Updateserver();
       },
       true},
      {"a probe fails", [&] { probe("http://127.0.0.1:1/"); }, true},
      {"a probe succeeds: the panel waits for the re-run", [&] { probe(web.url("/")); }, true},
      {"5 s later the re-run hides it and sends the write", [&] { h.Wait(5.5); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    h.Frames(2);
    EXPECT_EQ(netout->activeSelf(), s.shown);
  }
  EXPECT_EQ(ServerRow(h).gold, 150);
  EXPECT_FALSE(net::GuardedPending());
}

TEST(GuardedFaults, AnEndedSessionShowsItsNoticeAboveTheBusyMessage) {
  struct Case {
    const char* sequence;
    std::function<void(AppHarness&)> endSession;
  };
  const Case cases[] = {
      {"another device signed in with the account",
       [](AppHarness& h) {
         records::Sessionid other;
         other.user_id = platform::Remote().CurrentUserId();
         other.sid = accounts::Sessionid::Instance->gamesid + 1;
         h.remote().Put("sessionid/data/", other);
       }},
      {"the server no longer knows the session (401)",
       [](AppHarness& h) { h.remote().RevokeSession(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    AppHarness h;
    Mainish& hub = hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 100; });
    int32_t id = platform::Remote().CurrentUserId();
    c.endSession(h);
    hub.ingamegold = 999;
    hub.Updateserver();
    h.Frames(4);
    EXPECT_EQ(platform::Remote().CurrentUserId(), 0);
    EXPECT_TRUE(h.IsShown("Session/Samesession"));
    EXPECT_EQ((h.remote().Get<records::Player>("player/data/", id).gold), 100);
    // The notice's canvas is drawn above the overlay's, so its button can be reached.
    auto order = [&](const char* root) {
      return h.Find(root)->GetComponent<engine::Canvas>()->sortingOrder;
    };
    EXPECT_GT(order("Session"), order("OverlayCanvas"));
    h.Click("Session/Samesession/Close");
    EXPECT_TRUE(h.runtime().quitRequested);
    // Nothing sent under the refused session can land: the app closes at once.
    EXPECT_TRUE(h.runtime().ReadyToQuit());
  }
}

TEST(GuardedFaults, ALaunchWaitsForTheGamesitRowThatSetsTheDifficulty) {
  AppHarness h;
  Mainish& hub = OpenHubAt(
      h, 20, [](records::Player& p) { p.gold = 100; }, 300);
  // The operator lowers the difficulty; the hub's next read brings it, but its Gamesit answer
  // is slow.
  h.remote().Put("player/gamesit/", records::Gamesit{1, 114, 100, 0, ""});
  h.remote().SetMode(kSiteRead, Reply::Hold);
  hub.Readfromsercer();
  h.Frames(4);
  h.Click("Hub/G1/Play");
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  EXPECT_EQ(hub.ingamegold, 100);  // no stake taken
  h.remote().SetMode(kSiteRead, Reply::Answer);
  h.remote().ReleaseAll();
  h.Frames(2);
  h.Click("Hub/G1/Play");
  ASSERT_TRUE(h.WaitForScene("Dunk", 1));
  auto* manager = engine::Object::FindObjectOfType<match::DunkManager>();
  ASSERT_NE(manager, nullptr);
  // warcheck 100 with a balance after a win below the stake: not the hard situation that the
  // old warcheck 300 gives. The ticket was asked for once the new level was in.
  EXPECT_FALSE(manager->hardsit);
  EXPECT_EQ(h.Calls("RequestTicket"), 1);
  // Without a ticket the game works the situation out itself: the low one.
  hub.Readfromsercer();
  h.Frames(4);
  hub_tests::BackToHub(h);
  LaunchWithoutTicket(h, Game::Dunk);
  manager = engine::Object::FindObjectOfType<match::DunkManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->hardsit);
  EXPECT_TRUE(manager->lowsit);
}
