// A payout against a real corvex-server while the app quits or the server stops: each sequence
// ends, after the next start of the app on the same data folder, with the server's rows holding
// the deduction once and the request that matches it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "hub/Mainish.h"
#include "hub/UnsentWrite.h"
#include "money/UnsentPayout.h"
#include "money/Withdraw.h"
#include "net/GuardedOperation.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "support/LocalServer.h"
#include "support/RealAppRun.h"
#include "support/TempDir.h"

using testing_support::LocalServer;
using testing_support::TempDir;

namespace {

// Each case gives a new player 100 gold on a fresh server, prepares a payout of 40 and quits the
// app. One case presses the real button and leaves the quit to finish the work; the other stops
// the server and sets up by hand a deduction and a request that are kept but not sent. A second
// run on the same data folder then signs in, which settles the gold, and opens the payout screen,
// which settles the request. Both cases end in the same checks on the server's rows.
constexpr const char* kPhone = "09127650001";
constexpr const char* kPass = "long-enough-1";

struct AppRun : testing_support::RealAppRun {
  using RealAppRun::RealAppRun;
  // Needs the hub on show. Two frames do not wait for the screen's server calls, so callers wait
  // for those themselves.
  void OpenPayout() {
    h.Click("Hub/WithdrawOpen");
    h.Frames(2);
  }
};

}  // namespace

TEST(PayoutRestartServer, TheDeductionAndItsRequestReachTheServerOnceAcrossQuits) {
  enum class Fault { None, ServerDownAfterTheDeduction };
  struct Case {
    const char* sequence;
    Fault fault;
  };
  const Case cases[] = {
      {"quit right after the request: the quit waits until the request is written", Fault::None},
      {"server down once the deduction is kept, quit, server back: the next sign-in sends the "
       "deduction and the payout screen the request",
       Fault::ServerDownAfterTheDeduction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    LocalServer server{CORVEX_SERVER_BIN};
    ASSERT_TRUE(server.started());
    TempDir data;
    std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
    // There is no WHERE clause, so this relies on the fresh server holding a single player.
    auto field = [&](const std::string& table, const std::string& column) {
      return server.Scalar("SELECT " + column + " FROM " + table);
    };
    {
      AppRun app(data, 31);
      ASSERT_TRUE(app.Register(kPhone, kPass));
      server.Admin(std::string("grant ") + kPhone + " 100 0");
      hub::Mainish& hub = *hub::Mainish::instance;
      // The grant changes the server's row behind the running app, so the hub must read it again
      // before the payout screen works with the gold.
      hub.Readfromsercer();
      ASSERT_TRUE(app.h.WaitForReal([&] { return hub.ingamegold == 100; }));
      ASSERT_TRUE(app.WaitUntilSettled());
      app.OpenPayout();
      ASSERT_TRUE(app.WaitUntilSettled());
      money::Withdraw& w = *money::Withdraw::instance;
      app.h.Type("Withdraw/cardno", "6037991234567890");
      app.h.Type("Withdraw/cardname", "Ali Rezaei");
      app.h.Type("Withdraw/phoneno", "09121234567");
      for (int i = 0; i < 60; ++i) app.h.Click("Withdraw/Down");
      // The figures below rest on this amount: 100 - 40 leaves 60.
      ASSERT_EQ(w.coint, 40);
      if (c.fault == Fault::ServerDownAfterTheDeduction) {
        // The screen's gold check has passed; the server stops before the deducting write.
        server.Stop();
        records::Withdraw request;
        request.user_id = platform::Remote().CurrentUserId();
        request.user_name = platform::Remote().CurrentUserName();
        request.cardno = "6037991234567890";
        request.cardname = "Ali Rezaei";
        request.phoneno = "09121234567";
        request.wd_condition = 1;
        request.value = 40;
        request.total = 40;
        // The request is kept before the gold is lowered, so a stop between the two could not
        // leave gold gone with no request to show for it.
        money::UnsentPayout::Keep(request, "restart-key");
        hub.ingamegold -= 40;
        hub.ingametotalMget = 40;
        hub.KeepChanges();
        w.Updatecardonserver();
        app.h.Frames(3);
      } else {
        app.h.Click("Withdraw/Request");
        // No wait for settling follows: the quit itself has to see the request through, and the
        // wd_condition check after it tests that.
        ASSERT_TRUE(app.h.WaitForReal([&] { return w.onprogress == 1; }));  // gold taken off
      }
      app.Quit();
    }
    if (c.fault == Fault::ServerDownAfterTheDeduction) {
      std::ifstream prefs(data.File("prefs.json"));
      const std::string saved{std::istreambuf_iterator<char>(prefs), {}};
      // Both halves must be on disk, since the next run has only this folder to recover from.
      EXPECT_NE(saved.find(money::UnsentPayout::kKey), std::string::npos);
      EXPECT_NE(saved.find(hub::UnsentWrite::kKey), std::string::npos);
      ASSERT_TRUE(server.Restart());
      // Still 100 gold and no request, so the 60 and the open request found later must come from
      // the second run.
      EXPECT_EQ(field("player", "gold"), "100");
      EXPECT_EQ(field("withdraw", "wd_condition"), "0");
    } else {
      EXPECT_EQ(field("withdraw", "wd_condition"), "1");
    }
    AppRun next(data, 32);
    ASSERT_TRUE(next.WaitForScene("Mainscen"));
    ASSERT_TRUE(next.WaitUntilSettled());
    // Read before the payout screen opens: signing in alone must bring the deduction across.
    EXPECT_EQ(field("player", "gold"), "60");
    next.OpenPayout();
    // An empty record does not prove the request was booked, as a refused one is dropped too; the
    // withdraw checks below settle that.
    ASSERT_TRUE(next.h.WaitForReal([] { return !money::UnsentPayout::Load(); }));
    ASSERT_TRUE(next.WaitUntilSettled());
    // Had the request taken its gold a second time, this would be 20.
    EXPECT_EQ(field("player", "gold"), "60");
    EXPECT_EQ(field("player", "totalMget"), "40");
    EXPECT_EQ(field("withdraw", "\"value\""), "40");
    EXPECT_EQ(field("withdraw", "total"), "40");
    EXPECT_EQ(field("withdraw", "wd_condition"), "1");
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ledger WHERE field = 'payout_request'"), "1");
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
  }
}
