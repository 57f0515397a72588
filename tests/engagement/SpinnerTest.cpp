// The daily wheel: which sector an angle stops on, what each sector books, the once-a-day rule
// kept locally and on the server, and a spin played through its scene.

#include <gtest/gtest.h>

#include <regex>

#include "../hub/HubScene.h"
#include "engagement/SpinPrizes.h"
#include "engagement/Spinner.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/LocalClock.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "scenes/Design.h"
#include "scenes/SceneBuilders.h"
#include "ui/Texts.h"

using engagement::Spinner;
using testing_support::AppHarness;

namespace {

std::string DayOffset(int days) {
  std::time_t t = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

/// Opens the hub for a new account (its row shaped by `shape`), then the wheel's scene.
Spinner& OpenWheel(AppHarness& h, const std::function<void(records::Player&)>& shape = {}) {
  hub_tests::OpenHub(h, shape);
  h.Load(scenes::kSpinScene);
  h.Frames(3);
  Spinner* s = h.Get<Spinner>("Wheel");
  EXPECT_NE(s, nullptr);
  return *s;
}

records::Player ServerRow(AppHarness& h) {
  return h.remote().Get<records::Player>("player/data/", platform::Remote().CurrentUserId());
}

}  // namespace

TEST(SpinSectors, AnglesMapToSectorsDownFromTheTop) {
  struct Case {
    float z;
    int sector;
  };
  const Case cases[] = {
      {0, 0},   {15, 0},     {29.99f, 0}, {30, 11}, {59.9f, 11},    {60, 10}, {90, 9},
      {120, 8}, {150, 7},    {180, 6},    {210, 5}, {240, 4},       {270, 3}, {300, 2},
      {330, 1}, {359.9f, 1}, {360, 0},    {-30, 1}, {720 + 45, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(engagement::SectorForAngle(c.z, 12), c.sector) << c.z;
  // The picture puts each sector's middle where the pointer reads that sector.
  for (int s = 0; s < 12; ++s) {
    const float turnToPointer = 90.0f - engagement::SectorCentreDegrees(s, 12);
    EXPECT_EQ(engagement::SectorForAngle(turnToPointer, 12), s) << s;
  }
}

TEST(SpinPrizes, EachSectorBooksItsPrizeAndSpinRecord) {
  struct Case {
    int sector;
    int gold, diamonds;
    std::string audit;  // "" : the audit line stays as it was
  };
  const Case cases[] = {
      {0, 0, 0, ""},           {1, 0, 2, "1spin2D-"},
      {2, 0, 1, "2spin1D-"},   {3, 0, 0, ""},
      {4, 0, 2, "4spin2D-"},   {5, 5, 0, "5spin5coin-"},
      {6, 0, 0, ""},           {7, 0, 2, "7spin2D-"},
      {8, 0, 0, ""},           {9, 4, 0, "9spin4coin-"},
      {10, 0, 1, "10spin1D-"}, {11, 2, 0, "11spin2coin-"},
  };
  const std::regex time(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    AppHarness h;
    Spinner& spinner = OpenWheel(h, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 3;
      p.totalGwin = 40;
      p.inGame = "NewUser";
    });
    hub::Mainish& hub = *hub::Mainish::instance;
    // Turn the wheel so that the pointer is in the middle of the sector.
    const float z = 90.0f - engagement::SectorCentreDegrees(c.sector, 12);
    spinner.wheel->transform().localRotation = engine::Quaternion::Euler(0, 0, z);
    spinner.IdentifyPrize();
    h.Frames(3);

    EXPECT_EQ(hub.ingamegold, 100 + c.gold);
    EXPECT_EQ(hub.ingamediamond, 3 + c.diamonds);
    EXPECT_EQ(hub.ingametotalGwin, 40 + c.gold);
    EXPECT_TRUE(h.logs().Contains("PRIZE" + std::to_string(c.sector + 1)));
    EXPECT_EQ(h.IsShown("cong"), !c.audit.empty());
    EXPECT_EQ(h.IsShown("sorry"), c.audit.empty());

    const records::Player row = ServerRow(h);
    EXPECT_EQ(row.gold, 100 + c.gold);
    EXPECT_EQ(row.diamond, 3 + c.diamonds);
    if (c.audit.empty()) {
      EXPECT_EQ(row.inGame, "NewUser");
    } else {
      ASSERT_EQ(row.inGame.rfind(c.audit, 0), 0u) << row.inGame;
      EXPECT_TRUE(std::regex_match(row.inGame.substr(c.audit.size()), time)) << row.inGame;
    }
    const std::string record =
        platform::System::DeviceModel() + "/" + std::to_string(c.sector) + "/1/";
    ASSERT_EQ(row.dmodel.rfind(record, 0), 0u) << row.dmodel;
    EXPECT_TRUE(std::regex_match(row.dmodel.substr(record.size()), time)) << row.dmodel;
  }
}

TEST(SpinRecord, TheServersRecordUsesUpTheDay) {
  const std::string today = platform::LocalClock::TodayText();
  struct Case {
    const char* name;
    std::string dmodel;
    bool used;
  };
  const std::vector<Case> cases = {
      {"today, flag 1", "Pixel 7/5/1/" + today + " 10:00:00", true},
      {"yesterday, flag 1", "Pixel 7/5/1/" + DayOffset(-1) + " 23:59:59", false},
      {"tomorrow, flag 0", "Pixel 7/5/0/" + DayOffset(1) + " 00:00:01", true},
      {"today, flag 0", "Pixel 7/5/0/" + today + " 10:00:00", false},
      {"a model name with a slash", "Redmi/Note 9/5/1/" + today + " 10:00:00", false},
      {"a withdrawal's bare model", "Pixel 7", false},
      {"garbage parts", "Pixel 7/x/1/not a date", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Spinner::SpunOn(c.dmodel, today), c.used);
    AppHarness h;
    OpenWheel(h, [&](records::Player& p) { p.dmodel = c.dmodel; });
    EXPECT_EQ(h.IsShown("Todaydone"), c.used);
    EXPECT_EQ(h.logs().Contains("already spined today"), c.used);
    // The local rule alone would allow a spin; the server's record takes it back.
    EXPECT_EQ(h.Get<Spinner>("Wheel")->CanSpin(), !c.used);
  }
}

TEST(SpinPlay, OneSpinADayThroughTheButtonAndTheServerRecordStillBlocksAfterClearing) {
  AppHarness h;
  Spinner& spinner = OpenWheel(h);
  const std::string today = platform::LocalClock::TodayText();
  EXPECT_TRUE(spinner.CanSpin());
  EXPECT_FALSE(h.IsShown("Todaydone"));

  h.Click("Canvas/Spin");
  h.Frames(1);
  EXPECT_TRUE(spinner.isSpinning);
  // The day is used when the spin starts, and the preference is on disk at once.
  EXPECT_EQ(platform::PlayerPrefs::GetString(Spinner::LastSpinDateKey), today);
  const float startSpeed = spinner.currentSpinSpeed;
  EXPECT_GE(startSpeed, 20000.0f);
  EXPECT_LE(startSpeed, 121000.0f);
  h.Click("Canvas/Spin");  // a press while spinning is ignored
  ASSERT_TRUE(h.WaitFor([&] { return !spinner.isSpinning; }, 40));
  h.Frames(3);
  const int sector = engagement::SectorForAngle(spinner.wheel->transform().eulerAngles().z, 12);
  EXPECT_TRUE(h.logs().Contains("PRIZE" + std::to_string(sector + 1)));
  EXPECT_EQ(ServerRow(h).dmodel.rfind(
                platform::System::DeviceModel() + "/" + std::to_string(sector) + "/1/" + today, 0),
            0u);

  // A second press the same day: refused, nothing drawn.
  h.Click("Canvas/Spin");
  h.Frames(1);
  EXPECT_FALSE(spinner.isSpinning);
  EXPECT_TRUE(h.IsShown("Todaydone"));
  EXPECT_TRUE(
      h.logs().Contains("شما امروز چرخش خود را انجام دادهاید. لطفاً فردا دوباره امتحان کنید."));

  // Clearing the preferences forgets the local date, but the server's record is read when the
  // wheel is shown again and keeps the day used.
  platform::PlayerPrefs::DeleteAll();
  h.Load("Mainscen");
  h.Frames(3);
  h.Load(scenes::kSpinScene);
  h.Frames(3);
  Spinner& again = *h.Get<Spinner>("Wheel");
  EXPECT_TRUE(h.IsShown("Todaydone"));
  const int32_t gold = hub::Mainish::instance->ingamegold;
  h.Click("Canvas/Spin");
  h.Frames(2);
  EXPECT_FALSE(again.isSpinning);
  EXPECT_EQ(hub::Mainish::instance->ingamegold, gold);
}

// The spin button says what it can do: "Spin" while today's spin is there; once used, a
// quieter button that says so and how long until the next one.
TEST(SpinPlay, TheButtonShowsAUsedSpinAndWhenTheNextComes) {
  AppHarness h;
  Spinner& spinner = OpenWheel(h);
  EXPECT_EQ(h.TextOf("Canvas/Spin/Text"), ::ui::Say("Spin"));
  const engine::Color bright = h.Get<engine::Image>("Canvas/Spin")->color;
  h.Click("Canvas/Spin");
  h.Frames(1);
  EXPECT_EQ(h.TextOf("Canvas/Spin/Text"), ::ui::Say("Spin")) << "while it turns";
  ASSERT_TRUE(h.WaitFor([&] { return !spinner.isSpinning; }, 40));
  h.Frames(1);
  const std::string used = h.TextOf("Canvas/Spin/Text");
  EXPECT_TRUE(std::regex_match(used, std::regex(::ui::Say("Used today. Next spin in {}",
                                                          "([0-9]|1[0-9]|2[0-4]):[0-5][0-9]"))))
      << used;
  EXPECT_NE(h.Get<engine::Image>("Canvas/Spin")->color.r, bright.r) << "it no longer looks bright";
  EXPECT_TRUE(h.IsShown("Canvas/Spin")) << "still pressable, to say the spin is used";
}

// The hub's Daily spin button looks used, and says when the next spin comes, once the day's spin
// is used on this device or by the server's record; it still opens the wheel.
TEST(SpinPlay, TheHubsButtonShowsAUsedSpinAndWhenTheNextComes) {
  const std::string today = platform::LocalClock::TodayText();
  struct Case {
    const char* name;
    std::string dmodel;
    std::string lastSpin;  // this device's "LastSpinDate", "" for none
    bool used;
  };
  const std::vector<Case> cases = {
      {"never spun", "Pixel 7", "", false},
      {"the record: today", "Pixel 7/5/1/" + today + " 10:00:00", "", true},
      {"the record: yesterday", "Pixel 7/5/1/" + DayOffset(-1) + " 10:00:00", "", false},
      {"this device: today", "Pixel 7", today, true},
      {"this device: yesterday", "Pixel 7", DayOffset(-1), false},
      {"this device: not a date", "Pixel 7", "soon", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    if (!c.lastSpin.empty()) platform::PlayerPrefs::SetString(Spinner::LastSpinDateKey, c.lastSpin);
    const std::regex next(::ui::Say("Next spin in {}", "([0-9]|1[0-9]|2[0-4]):[0-5][0-9]"));
    hub_tests::OpenHub(h, [&](records::Player& p) { p.dmodel = c.dmodel; });
    h.Frames(1);
    const std::string caption = h.TextOf("Hub/DailySpin/Text");
    EXPECT_EQ(std::regex_match(caption, next), c.used) << caption;
    if (!c.used) {
      EXPECT_EQ(caption, ::ui::Say("Daily spin"));
    }
    EXPECT_EQ(h.Get<engine::Image>("Hub/DailySpin")->color == scenes::ui::colors::kRaised, c.used);
    h.Click("Hub/DailySpin");
    EXPECT_TRUE(h.WaitForScene(scenes::kSpinScene, 1));
  }
}

TEST(SpinPlay, PressesBeforeTheServersAnswerGiveOneSpinThatLandsWhereTheServerSaid) {
  using Op = testing_support::FakeRemoteData::Op;
  using Reply = testing_support::FakeRemoteData::Mode;
  for (Reply reply : {Reply::Hold, Reply::Lost}) {
    SCOPED_TRACE(static_cast<int>(reply));
    AppHarness h;
    Spinner& spinner = OpenWheel(h, [](records::Player& p) { p.gold = 10; });
    h.remote().KeepBooks(true);
    h.remote().SetSpin(5);  // five gold
    h.remote().SetMode(Op::Spin, reply);
    h.Click("Canvas/Spin");
    h.Click("Canvas/Spin");  // before the answer: nothing more
    h.Frames(2);
    EXPECT_FALSE(spinner.isSpinning);
    h.remote().SetMode(Op::Spin, Reply::Answer);
    if (reply == Reply::Hold)
      h.remote().ReleaseAll();
    else
      h.Click("Canvas/Spin");  // the lost answer is asked for again, under the same key
    ASSERT_TRUE(h.WaitFor([&] { return spinner.isSpinning; }, 1));
    ASSERT_TRUE(h.WaitFor([&] { return !spinner.isSpinning; }, 40));
    h.Frames(3);
    EXPECT_EQ(engagement::SectorForAngle(spinner.wheel->transform().eulerAngles().z, 12), 5);
    EXPECT_EQ(h.remote().bookings(), 1);
    EXPECT_EQ(ServerRow(h).gold, 15);
    EXPECT_EQ(hub::Mainish::instance->ingamegold, 15);
    h.Click("Canvas/Spin");  // the day is used
    h.Frames(2);
    EXPECT_FALSE(spinner.isSpinning);
    EXPECT_EQ(h.remote().bookings(), 1);
  }
}
