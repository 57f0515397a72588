#pragma once
// The three-counter text of the king-dunk games (`dunk`, `Game`): played, won and lost joined by
// ",", for example "0,0,0".

#include <cstdint>
#include <string>
#include <string_view>

namespace records {

class ThreeCounterText {
 public:
  /// Reads the first three parts after splitting at "," into played, won and lost in turn and
  /// stops at the first failure: a part that is not an integer sets its counter to 0, a missing
  /// part leaves its counter as it was, and the counters after it keep their values. Returns false
  /// when any of the three could not be read.
  static bool Read(std::string_view text, int32_t& played, int32_t& won, int32_t& lost);
  /// "played,won,lost".
  static std::string Write(int32_t played, int32_t won, int32_t lost);
};

}  // namespace records
