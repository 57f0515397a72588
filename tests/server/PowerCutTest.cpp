// Power cuts at random points of the server's SQLite writes: with the default durability every
// acknowledged write is on disk after the reboot and the file is sound, torn last write or not.

#include <gtest/gtest.h>

#include <random>

#include "server/ServerSettings.h"
#include "support/PowerCutRun.h"

namespace {

using testing_support::RunPowerCut;

TEST(PowerCut, DefaultDurabilityKeepsEveryAcknowledgedWrite) {
  ASSERT_EQ(server::ServerSettings{}.durability, server::Durability::Full);
  std::mt19937_64 random(20270101);
  // Cuts fall anywhere in the first 2,500 writes and flushes: inside a group's frames, between a
  // commit and its flush, and in the checkpoint the log reaches after about 1,500.
  std::uniform_int_distribution<std::uint64_t> point(1, 2500);
  int cuts = 0, acknowledged = 0;
  for (int round = 0; round < 200; ++round) {
    const bool tear = round % 2 == 1;
    const std::uint64_t at = point(random);
    auto r = RunPowerCut(server::Durability::Full, at, tear);
    ASSERT_TRUE(r.cut) << "round " << round << ": the writers ran out before the cut at " << at;
    EXPECT_EQ(r.integrity, "ok") << "round " << round << ", cut at " << at;
    EXPECT_EQ(r.lost, 0) << "round " << round << ", cut at " << at << (tear ? ", torn" : "") << ": "
                         << r.lost << " of " << r.acknowledged << " acknowledged lost";
    ++cuts;
    acknowledged += r.acknowledged;
  }
  EXPECT_EQ(cuts, 200);
  EXPECT_GT(acknowledged, 0) << "no write was answered before any cut";
}

// "normal" may lose the last acknowledged writes, never the file's soundness.
TEST(PowerCut, NormalDurabilityKeepsTheFileSound) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> point(1, 600);
  for (int round = 0; round < 20; ++round) {
    auto r = RunPowerCut(server::Durability::Normal, point(random), round % 2 == 1);
    ASSERT_TRUE(r.cut);
    EXPECT_EQ(r.integrity, "ok") << "round " << round;
  }
}

}  // namespace
