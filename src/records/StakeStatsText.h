#pragma once
// The per-stake statistics text of the tower and stack games (`tower`, `Stack`): seven groups
// "10-", "20-", "50-", "100-", "200-", "500-", "00-", each followed by played, won and lost joined
// by ",", the groups joined by "/".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace records {

/// Played, won and lost games of one group.
struct StakeCounts {
  int32_t played = 0;
  int32_t won = 0;
  int32_t lost = 0;
  bool operator==(const StakeCounts&) const = default;
};

class StakeStatsText {
 public:
  /// The group keys in text order; 0 is the "00" group of the one-diamond and free games.
  static constexpr std::array<int32_t, 7> kKeys = {10, 20, 50, 100, 200, 500, 0};

  /// The counts of a key of kKeys (any other key is a programming error).
  StakeCounts& at(int32_t key);
  const StakeCounts& at(int32_t key) const;
  /// Free games of group "00": played minus won minus lost.
  int32_t FreePlayed() const;

  /// Reads a text over the current counts: groups split at "/"; a group that does not split at
  /// "-" into exactly two parts, whose key is not an integer, or whose counts are not at least
  /// three integers is skipped; unknown keys are ignored; a later group with the same key wins; a
  /// key without a readable group keeps its counts.
  void Read(std::string_view text);
  /// The text with all seven groups in key order, e.g. "10-0,0,0/20-0,0,0/.../00-0,0,0".
  std::string Write() const;

 private:
  std::array<StakeCounts, 7> counts_{};
};

}  // namespace records
