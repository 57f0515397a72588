#pragma once
// The stack game's local save record: high score, cash, skins and the sound setting, kept on
// this device only, in the .NET binary formatter's format.

#include <cstdint>
#include <string>
#include <vector>

namespace stack {

struct PlayerData {
  int32_t score = 0;
  int32_t highScore = 0;
  float cash = 10;
  std::vector<int32_t> unlockedSkinItems;
  int32_t selectedSkinID = 0;
  bool soundSetting = true;

  bool operator==(const PlayerData&) const = default;

  /// The record as a binary formatter stream of a class "PlayerData" with these members.
  std::string Serialize() const;
  /// The record a stream holds, or the reason it holds none (any bad byte, a missing or
  /// mistyped member, another class).
  static bool Deserialize(const std::string& bytes, PlayerData& out, std::string& error);
};

}  // namespace stack
