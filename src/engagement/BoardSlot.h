#pragma once
// One slot of the shared leaderboard as text: the user name, ":", the score in decimal.

#include <cstdint>
#include <string>

namespace engagement {

struct BoardSlot {
  std::string name;
  int32_t points = 0;

  enum class Reading {
    Ok,         // name and points read
    NoColon,    // the text does not split at ":" into exactly two parts
    NotANumber  // the part after ":" is not an int32
  };
  /// Reads a slot text: it must split at ":" into exactly two parts; both are trimmed of spaces,
  /// tabs and line breaks, and the second must then be an int32. The board screen and the merge
  /// read slots by this one rule.
  static Reading Read(const std::string& text, BoardSlot& out);
  /// Whether the text stands for no entry at all: "empty" or the empty text.
  static bool IsNoEntry(const std::string& text) { return text.empty() || text == "empty"; }
};

}  // namespace engagement
