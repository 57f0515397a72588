/*
 * Keeps the counts in an array parallel to kKeys, so a key's position there is also its slot in
 * counts_. Read parses groups and stores them through at(), while Write walks both arrays by the
 * same index. Reordering kKeys therefore changes the written text.
 */
#include "records/StakeStatsText.h"

#include <algorithm>

#include "engine/Assert.h"
#include "records/TextParts.h"

namespace records {
namespace {

size_t IndexOf(int32_t key) {
  auto it = std::find(StakeStatsText::kKeys.begin(), StakeStatsText::kKeys.end(), key);
  return static_cast<size_t>(it - StakeStatsText::kKeys.begin());
}

}  // namespace

StakeCounts& StakeStatsText::at(int32_t key) {
  size_t i = IndexOf(key);
  CORVEX_ASSERT(i < counts_.size(), "a key of kKeys");
  return counts_[i];
}

const StakeCounts& StakeStatsText::at(int32_t key) const {
  return const_cast<StakeStatsText*>(this)->at(key);
}

int32_t StakeStatsText::FreePlayed() const {
  const StakeCounts& c = at(0);
  // With 7 played, 3 won and 1 lost this gives 3.
  return c.played - c.won - c.lost;
}

void StakeStatsText::Read(std::string_view text) {
  for (std::string_view group : Split(text, '/')) {
    std::vector<std::string_view> halves = Split(group, '-');
    // A negative count adds a second "-", so "10-5,-1,2" gives three parts and is skipped.
    if (halves.size() != 2) continue;
    std::optional<int32_t> key = ParseInt32(halves[0]);
    // at() asserts on a key outside kKeys, so unknown keys are dropped before it is called.
    if (!key || IndexOf(*key) == kKeys.size()) continue;
    std::vector<std::string_view> parts = Split(halves[1], ',');
    if (parts.size() < 3) continue;
    std::optional<int32_t> played = ParseInt32(parts[0]), won = ParseInt32(parts[1]),
                           lost = ParseInt32(parts[2]);
    if (!played || !won || !lost) continue;
    at(*key) = {*played, *won, *lost};
  }
}

std::string StakeStatsText::Write() const {
  std::string text;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (i) text += '/';
    // Read maps "00" back to key 0, since ParseInt32 accepts leading zeros.
    text += kKeys[i] == 0 ? std::string("00") : std::to_string(kKeys[i]);
    text += '-' + std::to_string(counts_[i].played) + ',' + std::to_string(counts_[i].won) + ',' +
            std::to_string(counts_[i].lost);
  }
  return text;
}

}  // namespace records
