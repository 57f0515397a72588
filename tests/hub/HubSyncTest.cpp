// The hub's guarded read and write: the single-session rule, the retry flags, the busy message,
// the ban marker and the availability codes.

#include <gtest/gtest.h>

#include "HubScene.h"
#include "accounts/Sessionid.h"
#include "engagement/Leader.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "platform/net/RemoteClient.h"

using hub::Mainish;
using hub_tests::OpenHub;
using net::CanvasMessageManager;
using net::Connectiontry;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

// Another phone signed in with the same account: the server holds its session number.
void SignInElsewhere(AppHarness& h, int32_t userId) {
  records::Sessionid other;
  other.user_id = userId;
  // One above the number this app holds, so the two cannot match and the next session check finds
  // the account taken over.
  other.sid = accounts::Sessionid::Instance->gamesid + 1;
  h.remote().Put("sessionid/data/", other);
}

// Counts as not shown while no holder exists, and also when the notice itself is active under a
// hidden parent.
bool SamesessionShown() {
  auto* holder = accounts::Sessionid::Instance;
  return holder && holder->Samesession && holder->Samesession->activeInHierarchy();
}

}  // namespace

// Both guarded operations must meet the same expectations. Each pass builds its own harness,
// because the first one ends logged out.
TEST(HubSync, AnotherSessionStopsTheReadAndTheWriteAndLogsOut) {
  for (bool write : {false, true}) {
    SCOPED_TRACE(write ? "guarded write" : "guarded read");
    AppHarness h;
    Mainish& hub = OpenHub(h);
    // Taken before the logout, after which CurrentUserId() is 0 and could no longer find the row.
    int32_t id = platform::Remote().CurrentUserId();
    SignInElsewhere(h, id);
    hub.ingamegold = 999;  // a change that must not reach the server
    if (write)
      hub.Updateserver();
    else
      hub.Readfromsercer();
    h.Frames(3);
    EXPECT_TRUE(SamesessionShown());
    EXPECT_EQ(platform::Remote().CurrentUserId(), 0);  // logged out
    // A new account starts with 0 gold. The call count below adds that no write was even tried,
    // which an unchanged balance alone would not show.
    EXPECT_EQ((h.remote().Get<records::Player>("player/data/", id).gold), 0);
    EXPECT_EQ(h.Calls("UpdateRow player/data/"), 0);
    // The stopped operation leaves its own retry flag raised: playerupdatef for the write,
    // playerreadf for the read.
    EXPECT_EQ(write ? Connectiontry::instance->playerupdatef : Connectiontry::instance->playerreadf,
              true);
  }
}

// One hub passes through four stages in order: offline, a failing write, an answered write, an
// unreadable session row. Call counts run on from the opening, so they include its reads.
TEST(HubSync, OfflineOrFailingOperationsKeepTheirFlagAndTheBusyMessage) {
  AppHarness h;
  Mainish& hub = OpenHub(h);
  Connectiontry* watch = Connectiontry::instance;
  CanvasMessageManager* canvas = CanvasMessageManager::Instance;
  EXPECT_FALSE(canvas->messageShowing());  // the read at opening hid it
  EXPECT_FALSE(watch->playerreadf);

  watch->SetIsConnected(false);
  hub.Updateserver();
  h.Frames(3);
  EXPECT_TRUE(watch->playerupdatef);
  EXPECT_TRUE(canvas->messageShowing());
  // Still 1 after the offline write, so the guard gave up before asking for the session row.
  EXPECT_EQ(h.Calls("ReadOneRow sessionid/data/"), 1);  // only the one at opening

  watch->SetIsConnected(true);
  // Only the row update fails here; the session check before it still gets its answer, so the
  // failure comes from the last step.
  h.remote().SetMode("UpdateRow player/data/", Mode::Fail);
  hub.Updateserver();
  h.Frames(3);
  EXPECT_TRUE(h.logs().Contains("Update failed!"));
  EXPECT_TRUE(watch->playerupdatef);
  EXPECT_TRUE(canvas->messageShowing());

  // A write that succeeds lowers the flag left by the two failures and hides the message. The fake
  // stores the gold it is sent here, as KeepBooks is not switched on.
  h.remote().SetMode("UpdateRow player/data/", Mode::Answer);
  hub.ingamegold = 42;
  hub.Updateserver();
  h.Frames(3);
  EXPECT_FALSE(watch->playerupdatef);
  EXPECT_FALSE(canvas->messageShowing());
  EXPECT_TRUE(hub.mainupdatedone);
  EXPECT_EQ(
      (h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId()).gold),
      42);

  // A session row that cannot be read raises the flag and sends nothing.
  h.remote().SetMode("ReadOneRow sessionid/data/", Mode::Fail);
  hub.Readfromsercer();
  h.Frames(3);
  EXPECT_TRUE(watch->playerreadf);
  // Still the opening's read alone: the player row is not asked for until the session row has been
  // read.
  EXPECT_EQ(h.Calls("ReadRows player/data/"), 1);
}

TEST(HubSync, AvailabilityCodesShowNoticesAndCloseSingleGameEntries) {
  struct Case {
    std::vector<int32_t> codes;  // applied one after the other
    bool update, busy;
    std::array<bool, 4> entries;
  };
  // In the five-digit codes a 0 in the second to fifth place closes G1 to G4: 10111 closes G1,
  // 11110 closes G4. Such a code sets all four entries, so 11110 after 10111 opens G1 again, while
  // 115 leaves the entries as they were.
  const std::vector<Case> cases = {
      {{114}, false, false, {true, true, true, true}},
      {{404}, false, true, {true, true, true, true}},
      {{115}, true, false, {true, true, true, true}},
      {{111}, true, false, {true, true, true, true}},
      {{10111}, false, false, {false, true, true, true}},
      {{11011}, false, false, {true, false, true, true}},
      {{11101}, false, false, {true, true, false, true}},
      {{11110}, false, false, {true, true, true, false}},
      {{10111, 114}, false, false, {false, true, true, true}},  // a later 114 does not reopen G1
      {{10111, 115}, true, false, {false, true, true, true}},
      {{10111, 11110}, false, false, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    AppHarness h;
    Mainish& hub = OpenHub(h);
    // Each code is read by the hub before the next replaces it, since the outcome can depend on
    // what the earlier one closed.
    for (int32_t code : c.codes) {
      h.remote().Put("player/gamesit/", records::Gamesit{1, code, 0, 0, ""});
      hub.Readfromsercer();
      h.Frames(4);
    }
    SCOPED_TRACE(c.codes.back());
    EXPECT_EQ(hub.vercheck, c.codes.back());
    EXPECT_EQ(hub.needupdatetxt->activeSelf(), c.update);
    EXPECT_EQ(hub.serverbusytxt->activeSelf(), c.busy);
    EXPECT_EQ((std::array{hub.G1->activeSelf(), hub.G2->activeSelf(), hub.G3->activeSelf(),
                          hub.G4->activeSelf()}),
              c.entries);
  }
}

TEST(HubSync, BannedPlayerSeesTheNoticeWithTheStatisticsStillRead) {
  AppHarness h;
  Mainish& hub = OpenHub(h, [](records::Player& p) {
    p.diamond = -1;
    p.gold = 30;
    p.tower = "10-3,1,2/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";
  });
  EXPECT_TRUE(hub.userban->activeSelf());
  // The first tower group, "10-3,1,2", gives s10 its leading 3, so the ban marker does not cut the
  // parsing short.
  EXPECT_EQ(hub.s10, 3);
  EXPECT_EQ(h.TextOf("Hub/canvasdiamond"), "-1");
}

TEST(HubSync, LeaderboardRefreshesAfterAWinLogoOncePerHub) {
  AppHarness h;
  Mainish& hub = OpenHub(h);
  engagement::Leader* leader = engagement::Leader::instance;
  ASSERT_NE(leader, nullptr);
  // A baseline, as opening the hub may already have read the leaderboard.
  int reads = h.Calls("ReadShared leaderboard");
  leader->needupdte = true;
  hub.Readfromsercer();
  h.Frames(4);
  EXPECT_FALSE(leader->needupdte);
  // The refresh needs both the leader's needupdte and the hub's leadupdate. It lowers both, and
  // with leadupdate down the second request below is not served.
  EXPECT_FALSE(hub.leadupdate);
  EXPECT_EQ(h.Calls("ReadShared leaderboard"), reads + 1);
  leader->needupdte = true;  // a second win logo: this hub has had its refresh
  hub.Readfromsercer();
  h.Frames(4);
  // The unserved request stays raised instead of being cleared without a refresh.
  EXPECT_TRUE(leader->needupdte);
  EXPECT_EQ(h.Calls("ReadShared leaderboard"), reads + 1);
}
