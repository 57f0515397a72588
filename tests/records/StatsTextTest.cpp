// Reading and writing the statistics texts held in Player fields.

#include <gtest/gtest.h>

#include "records/StakeStatsText.h"
#include "records/ThreeCounterText.h"

using records::StakeCounts;
using records::StakeStatsText;
using records::ThreeCounterText;

namespace {

constexpr const char* kZero = "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";

// Every stake starts at 9,9,9 so that a skipped group shows as "kept".
StakeStatsText Read(const std::string& text) {
  StakeStatsText s;
  for (int32_t key : StakeStatsText::kKeys) s.at(key) = {9, 9, 9};
  s.Read(text);
  return s;
}

TEST(StakeStatsText, ReadingRules) {
  const StakeCounts kept{9, 9, 9};
  struct Case {
    const char* text;
    int32_t key;
    StakeCounts expected;
  } cases[] = {
      {kZero, 500, {0, 0, 0}},
      {"10-5,2,3", 10, {5, 2, 3}},
      {"10-5,2,3", 20, kept},      // a stake with no group keeps its counts
      {"00-3,1,1", 0, {3, 1, 1}},  // "00" is key 0
      {"0-3,1,1", 0, {3, 1, 1}},
      {"10-5,-1,0", 10, kept},        // splits into three parts at "-": skipped
      {"10-5,2", 10, kept},           // fewer than three counts
      {"10-5,2,3,8", 10, {5, 2, 3}},  // extra counts are ignored
      {"10-5,x,3", 10, kept},         // a count that is not an integer
      {"ten-5,2,3", 10, kept},
      {"30-5,2,3/10-1,1,0", 10, {1, 1, 0}},  // unknown keys are ignored
      {"10-1,0,1/10-4,2,2", 10, {4, 2, 2}},  // a later group wins
      {"10-1,0,1/10-4,2", 10, {1, 0, 1}},    // ...only when it is readable
      {"", 10, kept},
      {"10-5,2,3/", 10, {5, 2, 3}},
      {"10-99999999999,0,0", 10, kept},  // beyond int32
  };
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.text).at(c.key), c.expected) << c.text << " key " << c.key;
}

TEST(StakeStatsText, WritesTheSevenGroupsInOrder) {
  StakeStatsText s;
  EXPECT_EQ(s.Write(), kZero);
  s.at(100) = {4, 1, 3};
  s.at(0) = {3, 1, 1};
  EXPECT_EQ(s.Write(), "10-0,0,0/20-0,0,0/50-0,0,0/100-4,1,3/200-0,0,0/500-0,0,0/00-3,1,1");
  EXPECT_EQ(s.FreePlayed(), 1);  // 00-3,1,1: one won, one lost, one free game
  EXPECT_EQ(Read(s.Write()).Write(), s.Write());
}

TEST(ThreeCounterText, ReadingStopsAtTheFirstFailure) {
  struct Case {
    const char* text;
    bool ok;
    int32_t played, won, lost;
  } cases[] = {
      {"0,0,0", true, 0, 0, 0},      {"4,2,1", true, 4, 2, 1}, {"4,2,1,7", true, 4, 2, 1},
      {"4,x,1", false, 4, 0, 9},  // not an integer: 0, and the ones after keep their values
      {"x,2,1", false, 0, 9, 9},     {"4,2", false, 4, 2, 9},  // a missing part keeps its value
      {"", false, 0, 9, 9},  // one empty part, which is not an integer
      {" 4 ,+2,-1", true, 4, 2, -1},
  };
  for (const Case& c : cases) {
    int32_t played = 9, won = 9, lost = 9;
    EXPECT_EQ(ThreeCounterText::Read(c.text, played, won, lost), c.ok) << c.text;
    EXPECT_EQ(played, c.played) << c.text;
    EXPECT_EQ(won, c.won) << c.text;
    EXPECT_EQ(lost, c.lost) << c.text;
  }
  EXPECT_EQ(ThreeCounterText::Write(3, 1, 2), "3,1,2");
}

}  // namespace
