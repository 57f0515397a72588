// Matches booked by the server: the ticket that takes the stake, the result that pays the prize,
// and what lost, late, repeated, reordered and refused answers of either do to the money.

#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "accounts/Sessionid.h"
#include "engine/Time.h"
#include "hub/HubScene.h"
#include "hub/UnsentResults.h"
#include "hub/UnsentWrite.h"
#include "net/Connectiontry.h"
#include "platform/PreferencesStore.h"
#include "records/Sessionid.h"

using namespace match_tests;
using hub::Mainish;
using testing_support::AppHarness;
using Op = testing_support::FakeRemoteData::Op;
using Reply = testing_support::FakeRemoteData::Mode;

namespace {

constexpr int32_t kStart = 100;
constexpr int32_t kAfterStake = 80;  // stake 20
constexpr int32_t kAfterWin = 116;   // prize 36

Mainish& OpenBankedHub(AppHarness& h) {
  Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = kStart; });
  h.remote().KeepBooks(true);  // as corvex-server: only bookings move money
  return hub;
}

bool NoticeShown(AppHarness& h) {
  return h.IsShown("OverlayCanvas/BookingNotice");
}

/// What a sign-in runs for the kept results, until the server has answered each.
void SendKeptResults(AppHarness& h) {
  Mainish::SendKeptResults();
  ASSERT_TRUE(h.WaitFor([] { return hub::UnsentResults::Load().empty(); }, 1));
}

}  // namespace

TEST(BankedMatch, ATicketLostLateOrFailedTakesOneStakeAndThePressAgainPlaysIt) {
  for (Reply reply : {Reply::Lost, Reply::Fail, Reply::Unreachable, Reply::Hold}) {
    SCOPED_TRACE(static_cast<int>(reply));
    AppHarness h;
    Mainish& hub = OpenBankedHub(h);
    h.remote().SetMode(Op::Ticket, reply);
    h.Click("Hub/G1/Play");
    h.Frames(3);
    h.Click("Hub/G1/Play");  // pressed again while it is unanswered, or after it failed
    h.Frames(3);
    EXPECT_EQ(h.runtime().activeScene(), "Mainscen");  // no game without its ticket
    h.remote().SetMode(Op::Ticket, Reply::Answer);
    if (reply == Reply::Hold) {
      EXPECT_EQ(h.Calls("RequestTicket"), 1);  // one ask while one is on its way
      h.remote().ReleaseAll();
    } else {
      h.Click("Hub/G1/Play");
    }
    ASSERT_TRUE(h.WaitForScene("Dunk", 1));
    EXPECT_EQ(h.remote().tickets().size(), 1u);  // the repeats asked under one key
    EXPECT_EQ(ServerRow(h).gold, kAfterStake);
    EXPECT_EQ(hub.ingamegold, kAfterStake);
  }
}

TEST(BankedMatch, ATicketTheServerRefusesStartsNoGameAndShowsItsBalance) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  // Gold spent on another device: the hub still shows 100, the server holds 10.
  records::Player row = ServerRow(h);
  row.gold = 10;
  h.remote().Put("player/data/", row);
  h.Click("Hub/G1/Play");
  h.Frames(6);
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  EXPECT_TRUE(hub.NotenoughtGold->activeSelf());
  EXPECT_EQ(hub.ingamegold, 10);  // the server's row, read after the refusal
  EXPECT_TRUE(h.remote().tickets().empty());
}

TEST(BankedMatch, AResultWithoutAnAnswerIsKeptAndBookedOnceAtTheNextSignIn) {
  for (Reply reply : {Reply::Lost, Reply::Fail, Reply::Unreachable}) {
    SCOPED_TRACE(static_cast<int>(reply));
    AppHarness h;
    Mainish& hub = OpenBankedHub(h);
    // The log plays as the win it was (it is sent again after its match is gone).
    h.remote().SetVerdict([](const records::MatchTicket&, const std::string&) {
      records::MatchOutcome o;
      o.win = true;
      return o;
    });
    Launch(h, Game::Dunk);
    h.remote().SetMode(Op::Result, reply);
    Finish(h, Game::Dunk, true, 5);
    ASSERT_EQ(hub::UnsentResults::Load().size(), 1u);
    // A lost answer was booked all the same; a failed one was not.
    EXPECT_EQ(ServerRow(h).gold, reply == Reply::Lost ? kAfterWin : kAfterStake);

    h.remote().SetMode(Op::Result, Reply::Answer);
    SendKeptResults(h);
    // The hub read the record before the kept result was paid: the payment's answer shows.
    EXPECT_EQ(hub.ingamegold, kAfterWin);
    SendKeptResults(h);  // a second sign-in has nothing left to send
    EXPECT_TRUE(hub::UnsentResults::Load().empty());
    EXPECT_EQ(ServerRow(h).gold, kAfterWin);
    EXPECT_EQ(h.remote().tickets().begin()->second.resultKey.empty(), false);
    EXPECT_EQ(h.remote().bookings(), 2);  // the ticket and one result
    EXPECT_EQ(h.remote().claims(), (std::vector<bool>{true, true}));
  }
}

TEST(BankedMatch, AWriteAnsweredAfterTheResultDoesNotTakeBackThePrize) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  // The start's write is held: the server read its balance before the result was booked.
  h.remote().SetMode("UpdateRow player/data/", Reply::Hold);
  Launch(h, Game::Dunk);
  Finish(h, Game::Dunk, true, 5);
  EXPECT_EQ(hub.ingamegold, kAfterWin);  // the result's answer
  ASSERT_EQ(h.remote().held(), 1u);
  h.remote().Release(0);  // the start write's answer, with the balance before the prize
  h.Frames(6);
  EXPECT_EQ(hub.ingamegold, kAfterWin);
  h.remote().SetMode("UpdateRow player/data/", Reply::Answer);
  h.remote().ReleaseAll();
  h.Frames(6);
  EXPECT_EQ(hub.ingamegold, kAfterWin);
  EXPECT_EQ(ServerRow(h).gold, kAfterWin);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());
}

TEST(BankedMatch, AQuitWaitsForTheResultOnItsWayAndClosesOnceItIsPaid) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  Launch(h, Game::Dunk);
  h.remote().SetMode(Op::Result, Reply::Hold);
  Finish(h, Game::Dunk, true, 5);
  ASSERT_EQ(h.remote().held(), 1u);
  engine::Application::Quit();
  h.Frames(6);
  EXPECT_FALSE(h.runtime().ReadyToQuit()) << "the win's answer is on its way";
  h.remote().Release(0);
  h.Frames(6);
  EXPECT_TRUE(h.runtime().ReadyToQuit());
  EXPECT_EQ(hub.ingamegold, kAfterWin);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());
}

TEST(BankedMatch, AMatchLeftOrAbandonedCostsItsStakeOnlyOnce) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  Launch(h, Game::Dunk);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());  // nothing to send until the match ends
  EXPECT_EQ(ServerRow(h).gold, kAfterStake);
  // Left through the back button: the log goes as it stands, and plays as a loss.
  hub_tests::BackToHub(h);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());
  EXPECT_EQ(h.remote().claims(), std::vector<bool>{false});
  EXPECT_EQ(ServerRow(h).gold, kAfterStake);
  EXPECT_EQ(hub.ingamegold, kAfterStake);
  EXPECT_EQ(h.remote().bookings(), 2);
}

TEST(BankedMatch, ARefusedResultIsDroppedWithOneNoticeAndTheServersBalanceShown) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  Launch(h, Game::Dunk);
  h.remote().SetMode(Op::Result, Reply::Refuse);
  Finish(h, Game::Dunk, true, 5);
  h.Frames(6);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());
  EXPECT_TRUE(NoticeShown(h));
  EXPECT_EQ(hub.ingamegold, kAfterStake);  // the win's gold the panel showed is not the server's
  h.remote().SetMode(Op::Result, Reply::Answer);
  SendKeptResults(h);
  EXPECT_EQ(ServerRow(h).gold, kAfterStake);
}

TEST(BankedMatch, AResultIsPaidAfterASignInElsewhereWhichThisDeviceThenShows) {
  AppHarness h;
  OpenBankedHub(h);
  Launch(h, Game::Dunk);
  // The same account signs in on another device during the match.
  records::Sessionid other;
  other.user_id = h.remote().CurrentUserId();
  other.sid = accounts::Sessionid::Instance->gamesid + 1;
  h.remote().Put("sessionid/data/", other);
  Finish(h, Game::Dunk, true, 5);
  h.Frames(6);
  EXPECT_EQ(h.remote().Get<records::Player>("player/data/", other.user_id).gold, kAfterWin);
  EXPECT_TRUE(hub::UnsentResults::Load().empty());
  EXPECT_TRUE(h.IsShown("Session/Samesession"));
}

TEST(HubWrite, ARefusedWriteIsFinalNeverRetriedAndTheServersRowIsRead) {
  AppHarness h;
  Mainish& hub = OpenBankedHub(h);
  const int reads = h.Calls("ReadRows player/data/");
  h.remote().SetMode("UpdateRow player/data/", Reply::Refuse);
  hub.ingamecheck = "changed";
  hub.Updateserver();
  h.Frames(6);
  EXPECT_TRUE(h.logs().Contains("Update refused!"));
  EXPECT_FALSE(net::Connectiontry::instance->playerupdatef);  // no re-run of a refusal
  EXPECT_FALSE(hub::UnsentWrite::Load().has_value());
  EXPECT_TRUE(NoticeShown(h));
  EXPECT_EQ(h.Calls("ReadRows player/data/"), reads + 1);
  EXPECT_EQ(hub.ingamecheck, "NewUser");  // the server's row
  hub.Readfromsercer();                   // a read is a read again, not the refused write
  h.Frames(6);
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), 1);
}

TEST(HubWrite, AKeptWriteTheServerRefusesIsDroppedAndTheSignInGoesOn) {
  struct Case {
    const char* name;
    bool otherDevice;  // another device signed in since the write was kept
  } cases[] = {{"refused", false}, {"another device", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    OpenBankedHub(h);
    const int32_t id = h.remote().CurrentUserId();
    records::Player row = h.remote().Get<records::Player>("player/data/", id);
    row.inGame = "kept";
    const int32_t sid = h.remote().Get<records::Sessionid>("sessionid/data/", id).sid;
    hub::UnsentWrite::Keep(c.otherDevice ? sid + 1 : sid, row, "");
    h.remote().SetMode("UpdateRow player/data/", Reply::Refuse);
    std::optional<bool> ok;
    hub::UnsentWrite::SendKept([&](bool sent) { ok = sent; });
    ASSERT_TRUE(h.WaitFor([&] { return ok.has_value(); }, 1));
    EXPECT_TRUE(*ok);  // the sign-in goes on
    EXPECT_FALSE(hub::UnsentWrite::Load().has_value());
    EXPECT_TRUE(NoticeShown(h));
  }
}

// A kept write carries what it was based on across a restart; one kept before bases were kept
// (the session number and the record alone) still reads, and goes as it is.
TEST(HubWrite, AKeptWriteKeepsItsBasisAndAnOldOneReadsWithout) {
  AppHarness h;
  OpenBankedHub(h);
  records::Player row = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  row.inGame = "kept";
  const std::string basis = R"({"base":{"a":1},"row":{"a":2},"version":3})";
  hub::UnsentWrite::Keep(7, row, basis);
  std::optional<hub::UnsentWrite::Kept> kept = hub::UnsentWrite::Load();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->sid, 7);
  EXPECT_EQ(kept->row.inGame, "kept");
  EXPECT_EQ(kept->basis, basis);

  platform::PlayerPrefs::SetString(hub::UnsentWrite::kKey, "7\n" + records::ToJson(row));
  kept = hub::UnsentWrite::Load();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->row.inGame, "kept");
  EXPECT_EQ(kept->basis, "");
}
