// The hub's balances count up when they rise (a grant, a won game, a credited pack, a spin
// prize) and end exactly on the balance; the first read record and every fall show at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HubScene.h"
#include "engine/SceneManager.h"
#include "platform/net/RemoteClient.h"

namespace {

using hub::Mainish;
using hub_tests::OpenHub;
using testing_support::AppHarness;

/// The numbers each label shows, frame by frame, for `seconds`.
std::vector<std::vector<long long>> Watch(AppHarness& h, const std::vector<std::string>& labels,
                                          double seconds) {
  std::vector<std::vector<long long>> shown(labels.size());
  for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      shown[i].push_back(std::stoll(h.TextOf(labels[i])));
    h.Frames(1);
  }
  return shown;
}

TEST(BalanceCount, TheFirstRecordShowsAtOnce) {
  AppHarness h;
  OpenHub(h, [](records::Player& p) {
    p.gold = 120;
    p.diamond = 4;
  });
  EXPECT_EQ(h.TextOf("Hub/canvasgold"), "120");
  EXPECT_EQ(h.TextOf("Hub/canvasdiamond"), "4");
}

TEST(BalanceCount, RisesCountUpAndEndOnTheBalanceWhileFallsShowAtOnce) {
  struct Case {
    const char* name;
    int32_t gold, diamond;  // the balances the server brings next
    bool away;              // the change comes while another scene is loaded
  };
  const Case cases[] = {
      {"a grant", 1000003, 7, false},  // far and odd: no rounding may stop it short
      {"a prize won elsewhere", 136, 4, true},
      {"a payout taken", 40, 1, false},  // falls
      {"nothing new", 100, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    Mainish& hub = OpenHub(h, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 4;
    });
    auto row = h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId());
    row.gold = c.gold;
    row.diamond = c.diamond;
    h.remote().Put("player/data/", row);
    if (c.away) {
      h.Load("Gamehistory");
      h.Frames(3);
      engine::SceneManager::LoadScene("Mainscen");  // coming back reads the record again
      ASSERT_TRUE(h.WaitForScene("Mainscen", 1));
    } else {
      hub.Readfromsercer();
    }
    h.WaitFor([] { return !net::GuardedPending(); }, 1);
    ASSERT_EQ(hub.ingamegold, c.gold);
    const std::vector<std::string> labels = {"Hub/canvasgold", "Hub/canvasdiamond"};
    const long long from[] = {100, 4}, to[] = {c.gold, c.diamond};
    const auto watched = Watch(h, labels, 1.5);
    for (std::size_t l = 0; l < labels.size(); ++l) {
      SCOPED_TRACE(labels[l]);
      const std::vector<long long>& shown = watched[l];
      if (to[l] > from[l]) {
        EXPECT_LT(shown.front(), to[l]) << "a rise counts";
        EXPECT_GE(shown.front(), from[l]);
        for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](long long v) {
          return v > from[l] && v < to[l];
        })) << "it passes through values between";
      } else {
        EXPECT_EQ(shown.front(), to[l]) << "a fall or no change shows at once";
      }
      EXPECT_EQ(shown.back(), to[l]);
    }
    h.Frames(30);
    EXPECT_EQ(h.TextOf(labels[0]), std::to_string(c.gold)) << "and stays there";
    EXPECT_EQ(h.TextOf(labels[1]), std::to_string(c.diamond));
  }
}

}  // namespace
