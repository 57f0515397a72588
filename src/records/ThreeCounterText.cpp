/*
 * Parses the counters in order and stores each at once, so "5,x,7" leaves played at 5, won at 0
 * and lost unchanged.
 */
#include "records/ThreeCounterText.h"

#include "records/TextParts.h"

namespace records {

bool ThreeCounterText::Read(std::string_view text, int32_t& played, int32_t& won, int32_t& lost) {
  std::vector<std::string_view> parts = Split(text, ',');
  int32_t* counters[] = {&played, &won, &lost};
  for (size_t i = 0; i < 3; ++i) {
    // Splitting empty text still gives one empty part, so played becomes 0 instead of being kept;
    // a fourth part is ignored.
    if (i >= parts.size()) return false;
    std::optional<int32_t> v = ParseInt32(parts[i]);
    if (!v) {
      *counters[i] = 0;
      return false;
    }
    *counters[i] = *v;
  }
  return true;
}

std::string ThreeCounterText::Write(int32_t played, int32_t won, int32_t lost) {
  return std::to_string(played) + ',' + std::to_string(won) + ',' + std::to_string(lost);
}

}  // namespace records
