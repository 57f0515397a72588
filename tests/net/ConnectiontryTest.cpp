/*
 * Checks how a lost connection is probed and how pending operations are run again once it is back.
 * The fixture loads the overlay canvas, puts recorders in place of the watch's six static re-runs,
 * and clears them at the end. A test raises pending flags, holds or earns the permission justone,
 * and reads from ran which operations were called. Probes use real sockets and take real time,
 * while the delays that follow them run on game time, which the harness steps. The scene has to be
 * loaded before the watch or the canvas is touched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "net/Netout.h"
#include "platform/Settings.h"
#include "scenes/OverlayCanvas.h"
#include "support/SceneHarness.h"
#include "support/StubHttpServer.h"

using engine::GameObject;
using net::CanvasMessageManager;
using net::Connectiontry;
using net::Netout;

namespace {

class ConnectionWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::RegisterScene("Mainscen", [] { scenes::BuildOverlayCanvas(); });
    h.Load("Mainscen");
    watch = Connectiontry::instance;
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
    // watch.
    ASSERT_NE(watch, nullptr);
    // Player, purchase, withdraw, each with update before read: the tests expect pending
    // operations to be preferred in this same order.
    Connectiontry::reruns = {Rerun("playerUpdate"),   Rerun("playerRead"),
                             Rerun("purchaseUpdate"), Rerun("purchaseRead"),
                             Rerun("withdrawUpdate"), Rerun("withdrawRead")};
  }
  // The recorders capture this fixture and the list is static, so leaving them there would keep
  // pointers to a destroyed object for the next test.
  void TearDown() override { Connectiontry::reruns = {}; }

  // Runs one probe to completion. It answers in real time, so frames run until it is done,
  // with game time held still so that the delays it starts begin only afterwards.
  void Probe(const std::string& url) {
    watch->testUrl = url;
    engine::Time::SetTimeScale(0);
    // The handle singles out this probe, so the wait below ends with it and not with the delayed
    // re-run that a good probe leaves behind.
    engine::RoutineHandle probe = watch->StartCoroutine(watch->CheckConnectionWithRetry());
    ASSERT_TRUE(h.WaitForReal([&] { return !watch->IsRunning(probe); }));
    engine::Time::SetTimeScale(1);
  }

  // A re-run that records its name, or answers that its screen is gone when the name is in gone.
  std::function<bool()> Rerun(std::string name) {
    // The name is copied because the parameter is gone when the recorder runs; gone is read at
    // call time, so a test can change it after SetUp.
    return [this, name] {
      if (gone.count(name)) return false;
      ran.push_back(name);
      return true;
    };
  }

  testing_support::SceneHarness h;
  Connectiontry* watch = nullptr;
  std::vector<std::string> ran;
  std::set<std::string> gone;
};

}  // namespace

TEST_F(ConnectionWatch, ReRunsTheFirstPendingOperationOncePerPermission) {
  struct Case {
    std::vector<bool Connectiontry::*> flags;
    bool justone;
    std::vector<std::string> expected;
  };
  // Pointers to members let each row choose its flags. In the first row playerRead and
  // withdrawUpdate are both pending and one permission is held: only playerRead runs, the panel
  // hides and justone ends false.
  const std::vector<Case> cases = {
      {{&Connectiontry::playerreadf, &Connectiontry::withdrawupdatef}, true, {"playerRead"}},
      {{&Connectiontry::withdrawreadf, &Connectiontry::playerupdatef}, true, {"playerUpdate"}},
      {{&Connectiontry::purchasereadf, &Connectiontry::purchaseupdatef}, true, {"purchaseUpdate"}},
      {{&Connectiontry::withdrawreadf}, true, {"withdrawRead"}},
      {{&Connectiontry::playerreadf}, false, {}},
      {{}, true, {}},
  };
  for (const Case& c : cases) {
    ran.clear();
    // All cases share one watch, so flags raised by the row before must be lowered first.
    for (auto f : {&Connectiontry::playerupdatef, &Connectiontry::playerreadf,
                   &Connectiontry::purchaseupdatef, &Connectiontry::purchasereadf,
                   &Connectiontry::withdrawupdatef, &Connectiontry::withdrawreadf})
      watch->*f = false;
    for (auto f : c.flags) watch->*f = true;
    watch->justone = c.justone;
    CanvasMessageManager::Instance->netout->SetActive(true);
    watch->justone = c.justone;  // showing the panel grants a re-run; the case decides
    watch->Updateafternetout();
    EXPECT_EQ(ran, c.expected);
    // A re-run hides the net-out panel and uses up the permission; no flag: nothing changes.
    EXPECT_EQ(CanvasMessageManager::Instance->netout->activeSelf(), c.expected.empty());
    // The permission survives only where it was held and nothing ran, as in the last row; the row
    // with a pending read but no permission stays false.
    EXPECT_EQ(watch->justone, c.justone && c.expected.empty());
    watch->Updateafternetout();  // a second re-run without a new permission does nothing
    EXPECT_EQ(ran, c.expected);
    // Hidden again so that the next row's SetActive(true) is a real showing.
    CanvasMessageManager::Instance->netout->SetActive(false);
  }
}

TEST_F(ConnectionWatch, ProbeOutcomes) {
  testing_support::StubHttpServer web({{"/", {200, "<html>ok</html>"}}});
  watch->playerreadf = true;

  Probe(web.url("/no/such/page"));  // HTTP 404 is a failed probe
  EXPECT_FALSE(watch->IsConnected());
  EXPECT_TRUE(h.logs().Contains("Connection error: HTTP 404"));
  // Longer than the 5 s delay of a good probe, so a re-run wrongly scheduled by the 404 would have
  // been recorded by now.
  h.Wait(6);
  EXPECT_TRUE(ran.empty());

  // Lowered so that finding it true afterwards can only come from the failed probe.
  watch->justone = false;
  Probe("http://127.0.0.1:1/");  // nothing listens there: a transport failure
  EXPECT_FALSE(watch->IsConnected());
  EXPECT_TRUE(watch->justone);  // a failed probe grants a re-run
  EXPECT_TRUE(h.logs().ContainsSubstring("Connection error: "));

  // Two successful probes in a row: each schedules a re-run 5 s later, only the first acts.
  Probe(web.url("/"));
  Probe(web.url("/"));
  EXPECT_TRUE(watch->IsConnected());
  EXPECT_EQ(h.logs().Count("Connected successfully"), 2);
  // Game time stood still during both probes, so both delays end about 5 s from here: nothing at
  // 4.5 s, one re-run at 5.5 s, and still one at 7.5 s because the first spent the permission.
  h.Wait(4.5);
  EXPECT_TRUE(ran.empty());
  h.Wait(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"playerRead"}));
  h.Wait(2.0);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ConnectionWatch, NetOutPanelProbesEveryTenSecondsAndClosesTheAppAfterTen) {
  watch->testUrl = "http://127.0.0.1:1/";  // every probe fails at once
  GameObject* panel = CanvasMessageManager::Instance->netout;
  Netout* timer = panel->GetComponent<Netout>();
  panel->SetActive(true);
  // Probes fall at 10, 20 and 30 s, which gives 3; the extra half second keeps the check off the
  // boundary.
  h.Wait(30.5);
  EXPECT_EQ(timer->executionCount, 3);
  EXPECT_EQ(h.TextOf("OverlayCanvas/Netout/Count"), "3");
  EXPECT_FALSE(watch->IsConnected());
  panel->SetActive(false);  // hidden: the count starts again from 0
  EXPECT_EQ(timer->executionCount, 0);
  h.Wait(30);
  EXPECT_EQ(timer->executionCount, 0);

  panel->SetActive(true);
  // Nine probes fit in 99.5 s. The tenth comes at 100 s, inside the next second, and asks the app
  // to quit.
  h.Wait(99.5);
  EXPECT_EQ(timer->executionCount, 9);
  EXPECT_FALSE(h.runtime().quitRequested);
  h.Wait(1.0);
  EXPECT_EQ(timer->executionCount, 10);
  EXPECT_TRUE(h.runtime().quitRequested);
}

// Does not use the fixture, because that loads the scene in SetUp, before a case could change the
// settings the probe address is taken from.
TEST(ConnectionWatchSettings, TheProbeFollowsTheServiceUnlessItsAddressIsSet) {
  struct Case {
    const char* service;
    const char* probe;
    const char* probed;
  };
  // With no probe address, the health path is added to the service address, and a slash at its end
  // is not doubled. An address that is set is used unchanged.
  const Case cases[] = {
      {"http://10.0.0.5:9000", "", "http://10.0.0.5:9000/v1/health"},
      {"https://corvex.example/", "", "https://corvex.example/v1/health"},
      {"http://10.0.0.5:9000", "https://probe.example/", "https://probe.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service + std::string(" / ") + c.probe);
    testing_support::SceneHarness h;
    platform::AppSettings().Set("service_url", c.service);
    platform::AppSettings().Set("probe_url", c.probe);
    engine::SceneManager::RegisterScene("Mainscen", [] { scenes::BuildOverlayCanvas(); });
    h.Load("Mainscen");
    EXPECT_EQ(Connectiontry::instance->testUrl, c.probed);
  }
}

TEST_F(ConnectionWatch, AGoodProbeLeavesTheNetOutPanelToTheReRunFiveSecondsLater) {
  testing_support::StubHttpServer web({{"/", {200, "ok"}}});
  GameObject* panel = CanvasMessageManager::Instance->netout;
  // With nothing pending the panel still closes after 5 s and no operation runs, whereas the
  // direct Updateafternetout call in the first test leaves it showing.
  for (bool pending : {false, true}) {
    SCOPED_TRACE(pending ? "an operation pending" : "nothing pending");
    ran.clear();
    watch->playerreadf = pending;
    watch->justone = true;
    panel->SetActive(true);
    Probe(web.url("/"));
    EXPECT_TRUE(panel->activeSelf()) << "right after the probe";
    h.Wait(4.5);
    EXPECT_TRUE(panel->activeSelf()) << "before the re-run";
    h.Wait(1.0);
    EXPECT_FALSE(panel->activeSelf()) << "after the re-run";
    EXPECT_EQ(ran, pending ? std::vector<std::string>{"playerRead"} : std::vector<std::string>{});
    watch->playerreadf = false;
  }
}

TEST_F(ConnectionWatch, AReRunWhoseScreenIsGoneSpendsNothingAndLeavesNoBusyMessage) {
  GameObject* busy = CanvasMessageManager::Instance->messageObject;
  struct Case {
    const char* what;
    std::vector<bool Connectiontry::*> flags;
    std::set<std::string> gone;
    std::vector<std::string> ran;
    bool justone, busy;
  };
  // A re-run that answers false counts as not run: the watch tries the next pending one. If none
  // is left, the permission is kept for later and the busy message is hidden; if one runs, the
  // permission is spent and the message stays.
  const Case cases[] = {
      {"the only pending screen is gone",
       {&Connectiontry::purchasereadf},
       {"purchaseRead"},
       {},
       true,
       false},
      {"the first is gone, the next runs",
       {&Connectiontry::playerreadf, &Connectiontry::withdrawupdatef},
       {"playerRead"},
       {"withdrawUpdate"},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    gone = c.gone;
    for (auto f : c.flags) watch->*f = true;
    watch->justone = true;
    // Shown beforehand, so that a hidden message afterwards is the watch's doing.
    CanvasMessageManager::Instance->SetMessageActive(true);
    watch->Updateafternetout();
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(watch->justone, c.justone);
    EXPECT_EQ(busy->activeSelf(), c.busy);
    for (auto f : c.flags) watch->*f = false;
    CanvasMessageManager::Instance->SetMessageActive(false);
  }
}
