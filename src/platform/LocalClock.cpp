/*
 * Formats the current time in the machine's time zone; localtime_r fills a local tm, and the
 * longest result, 19 characters, fits the buffer.
 */
#include "platform/LocalClock.h"

#include <ctime>

namespace platform::LocalClock {
namespace {

std::string Format(const char* pattern) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, pattern, &tm);
  return buf;
}

}  // namespace

std::string NowText() {
  return Format("%Y-%m-%d %H:%M:%S");
}
std::string TodayText() {
  return Format("%Y-%m-%d");
}

}  // namespace platform::LocalClock
