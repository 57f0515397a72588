/*
 * Reads the system clock in whole seconds and formats times in the local zone, using localtime_r
 * so that threads share no buffer.
 */
#include "Clock.h"

#include <ctime>

namespace server {

int64_t Clock::Now() {
  return static_cast<int64_t>(std::time(nullptr));
}

std::string Clock::LocalTime() {
  return LocalTime(Now());
}

std::string Clock::LocalTime(int64_t at) {
  const std::time_t t = static_cast<std::time_t>(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace server
