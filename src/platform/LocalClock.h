#pragma once
// The machine's local wall-clock time as the records write it.

#include <string>

namespace platform::LocalClock {
/// Local date and time now, "yyyy-MM-dd HH:mm:ss" on a 24-hour clock.
std::string NowText();
/// Local date today, "yyyy-MM-dd".
std::string TodayText();
}  // namespace platform::LocalClock
