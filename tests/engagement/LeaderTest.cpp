// The daily score and the merge of the player's entry into the shared board.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "engagement/Leader.h"
#include "engagement/Leadertable.h"
#include "hub/Mainish.h"
#include "platform/LocalClock.h"
#include "platform/PreferencesStore.h"

using engagement::Leader;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;
using Slots = std::array<std::string, 10>;

namespace {

// Fills a board from the top and pads the rest with "empty", so Board({"a:1"}) is a:1 followed by
// nine "empty" slots. Pass at most ten entries: the loop indexes the fixed array without a bounds
// check.
Slots Board(std::vector<std::string> filled) {
  Slots s;
  s.fill("empty");
  for (std::size_t i = 0; i < filled.size(); ++i) s[i] = filled[i];
  return s;
}

}  // namespace

TEST(LeaderMerge, ThePlayersEntryIsMergedSortedAndCut) {
  struct Case {
    const char* name;
    Slots board;
    std::string entry;
    Slots expected;
  };
  const std::vector<Case> cases = {
      {"an empty board fills up", Board({}), "me:300", Board({"me:300"})},
      // Only "empty" and the empty text are no entry: another player's slot that cannot be
      // read is kept, below the readable ones, rather than wiped from the shared board.
      {"unreadable slots are kept below the readable", Board({"a:50", "garbage", "b:x", "c:10"}),
       "me:20", Board({"a:50", "me:20", "c:10", "garbage", "b:x"})},
      {"the empty text is no entry", Board({"a:50", "", "c:10"}), "me:20",
       Board({"a:50", "me:20", "c:10"})},
      {"slots are read trimmed, as the board screen reads them", Board({" b : 30 ", "a:10\n"}),
       "me:20", Board({"b:30", "me:20", "a:10"})},
      {"a second colon makes a slot unreadable", Board({"x:1:2", "a:10"}), "me:20",
       Board({"me:20", "a:10", "x:1:2"})},
      {"own better slot stays", Board({"me:500", "a:400"}), "me:300", Board({"me:500", "a:400"})},
      {"own lower slot is raised", Board({"a:400", "me:100"}), "me:450",
       Board({"me:450", "a:400"})},
      {"every own lower slot is raised",
       Board({"a:900", "b:800", "c:700", "d:600", "e:500", "f:400", "g:300", "h:200", "me:150",
              "me:100"}),
       "me:350",
       Board({"a:900", "b:800", "c:700", "d:600", "e:500", "f:400", "me:350", "me:350", "g:300",
              "h:200"})},
      {"a newcomer below a full board falls off",
       Board({"a:90", "b:80", "c:70", "d:60", "e:50", "f:40", "g:30", "h:20", "i:15", "j:12"}),
       "me:5",
       Board({"a:90", "b:80", "c:70", "d:60", "e:50", "f:40", "g:30", "h:20", "i:15", "j:12"})},
      {"a newcomer pushes the lowest off",
       Board({"a:90", "b:80", "c:70", "d:60", "e:50", "f:40", "g:30", "h:20", "i:15", "j:12"}),
       "me:55",
       Board({"a:90", "b:80", "c:70", "d:60", "me:55", "e:50", "f:40", "g:30", "h:20", "i:15"})},
  };
  AppHarness h;
  h.Load("Mainscen");
  Leader* leader = Leader::instance;
  ASSERT_NE(leader, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leader->SetSlotTexts(c.board);
    leader->UpdateScores(c.entry);
    EXPECT_EQ(leader->SlotTexts(), c.expected);
  }
  leader->SetSlotTexts(Board({"a:1"}));
  leader->UpdateScores("me:lots");
  EXPECT_EQ(leader->SlotTexts(), Board({"a:1"}));
  EXPECT_TRUE(h.logs().Contains("Invalid score format in newEntry."));
}

TEST(LeaderMerge, TheDailyScoreStartsAgainOnANewDay) {
  AppHarness h;
  // The old date and score have to be stored before the scene loads, because the leaderboard reads
  // them when it starts.
  platform::PlayerPrefs::SetString(Leader::LastSavedDateKey, "2001-01-01");
  platform::PlayerPrefs::SetInt(Leader::DailyScoreKey, 800);
  h.Load("Mainscen");
  Leader* leader = Leader::instance;
  h.Frames(1);  // the leaderboard starts and reads the day's score
  EXPECT_EQ(leader->todaysScore, 0);
  leader->AddScore(36);
  // 36 rather than 836: the 800 from the old date is dropped, not added to. The date is saved with
  // the score, which lets the reload below recognise the same day.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(Leader::DailyScoreKey), 36);
  EXPECT_EQ(platform::PlayerPrefs::GetString(Leader::LastSavedDateKey),
            platform::LocalClock::TodayText());
  leader->AddScore(17);
  leader->LoadDailyScore();  // the same day: kept
  EXPECT_EQ(leader->todaysScore, 53);
}

TEST(LeaderBoard, TheBoardScreenWaitsForTheMergedBoardAndShowsIt) {
  AppHarness h;
  hub_tests::OpenHub(h);
  // The two seeded scores, 900 and 20, lie on either side of the player's 300, so the merge has to
  // insert in the middle and move a row down.
  h.remote().Shared("leaderboard", 1) = [] {
    records::Leaderboard row;
    row.s1 = "09120000001:900";
    row.s2 = "09120000002:20";
    row.s3 = "empty";
    row.s4 = row.s5 = row.s6 = row.s7 = row.s8 = row.s9 = row.s10 = "empty";
    return row;
  }();
  Leader::instance->AddScore(300);
  EXPECT_EQ(h.driver().Load("Leaderscene"), "");
  // The two waits bracket the delay: the waiting sign is still up at 4.5 s and gone by 6 s.
  h.Wait(4.5);
  EXPECT_TRUE(h.IsShown("Canvas/waiting"));
  h.Wait(1.5);
  EXPECT_FALSE(h.IsShown("Canvas/waiting"));
  EXPECT_TRUE(h.logs().Contains("Writing done!"));
  // This is the fake server's own row, so these checks prove that the merged board was written
  // back and not just held in memory.
  const records::Leaderboard& stored = h.remote().Shared("leaderboard", 1);
  EXPECT_EQ(stored.s1, "09120000001:900");
  EXPECT_EQ(stored.s2, std::string(hub_tests::kUser) + ":300");
  EXPECT_EQ(stored.s3, "09120000002:20");
  EXPECT_EQ(stored.s4, "empty");
  h.Wait(1.0);  // the labels follow 0.7 s after the board is read
  EXPECT_EQ(h.TextOf("Canvas/Row2/Name"), hub_tests::kUser);
  EXPECT_EQ(h.TextOf("Canvas/Row2/Score"), "300");
  // An "empty" slot does not parse as a name and score, so its label stays blank and the parser
  // logs the message checked below.
  EXPECT_EQ(h.TextOf("Canvas/Row4/Name"), "");
  EXPECT_TRUE(h.logs().Contains("Invalid input format for input: empty"));
}

// Fails the read first and then, with reads working again, the write.
TEST(LeaderBoard, WithoutTheBoardNothingIsWritten) {
  AppHarness h;
  hub_tests::OpenHub(h);
  h.remote().SetMode(testing_support::FakeRemoteData::Op::ReadShared, Mode::Fail);
  Leader::instance->AddScore(300);
  EXPECT_EQ(h.driver().Load("Leaderscene"), "");
  // Longer than the 6 s in which the successful run above finishes, so a missing write is not just
  // a late one.
  h.Wait(8);
  EXPECT_EQ(h.Calls("WriteShared leaderboard"), 0);
  EXPECT_TRUE(h.IsShown("Canvas/waiting"));

  h.remote().SetMode(testing_support::FakeRemoteData::Op::ReadShared, Mode::Answer);
  h.remote().SetMode(testing_support::FakeRemoteData::Op::WriteShared, Mode::Fail);
  // Runs the refresh again without reloading the scene, this time with only the write failing.
  Leader::instance->Init();
  h.Wait(6);
  EXPECT_TRUE(h.logs().Contains("Writing failed!"));
  EXPECT_FALSE(Leader::instance->ready);
}

// Other players' names are mobile numbers: the board screen shows them masked and the player's
// own row in full, while the slots keep their text.
TEST(LeaderBoard, OtherPlayersNumbersAreMaskedOnTheScreenOnly) {
  struct Row {
    const char* slot;
    const char* shown;  // the Name label of the slot's row
  };
  const std::vector<Row> rows = {
      {"09120000001:900", "0912*****01"},
      {"09351234567:800", "0935*****67"},
      {"abcdefg:700", "abcd*fg"},
      {"abcdef:650", "a*****"},
      {"x:640", "x"},
      {"بازیکن خوب:620", "بازی****وب"},
  };
  AppHarness h;
  hub_tests::OpenHub(h);
  h.remote().Shared("leaderboard", 1) = [&] {
    records::Leaderboard row;
    std::array<std::string*, 10> s = {&row.s1, &row.s2, &row.s3, &row.s4, &row.s5,
                                      &row.s6, &row.s7, &row.s8, &row.s9, &row.s10};
    for (std::size_t i = 0; i < s.size(); ++i) *s[i] = i < rows.size() ? rows[i].slot : "empty";
    return row;
  }();
  Leader::instance->AddScore(10);
  EXPECT_EQ(h.driver().Load("Leaderscene"), "");
  h.Wait(7.0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].slot);
    EXPECT_EQ(h.TextOf("Canvas/Row" + std::to_string(i + 1) + "/Name"), rows[i].shown);
  }
  // The player's own entry (placed 7th, after the six above) is shown in full.
  EXPECT_EQ(h.TextOf("Canvas/Row7/Name"), hub_tests::kUser);
  const records::Leaderboard& stored = h.remote().Shared("leaderboard", 1);
  EXPECT_EQ(stored.s1, "09120000001:900");
  EXPECT_EQ(stored.s7, std::string(hub_tests::kUser) + ":10");
}

TEST(LeaderBoard, AnOlderCycleLeavesTheNewerOneListening) {
  AppHarness h;
  hub_tests::OpenHub(h);
  Leader::instance->Init();
  h.Wait(2.0);
  Leader::instance->Init();  // the board screen opened again, say
  h.Wait(3.5);               // the first cycle has merged and written its board
  EXPECT_TRUE(h.logs().Contains("Writing done!"));
  const int reads = h.Calls("ReadShared leaderboard");
  h.Wait(1.2);  // the second cycle reads again every 2 s until its own write
  EXPECT_GT(h.Calls("ReadShared leaderboard"), reads);
  h.Wait(2.0);
  EXPECT_EQ(h.logs().Count("Writing done!"), 2);
  const int afterWrite = h.Calls("ReadShared leaderboard");
  h.Wait(4.0);  // its own write ends its listening
  EXPECT_EQ(h.Calls("ReadShared leaderboard"), afterWrite);
}
