#pragma once
// Wall-clock readings of the server.

#include <cstdint>
#include <string>

namespace server {

class Clock {
 public:
  /// Seconds since the Unix epoch.
  static int64_t Now();
  /// The server's local time now, "yyyy-MM-dd HH:mm:ss".
  static std::string LocalTime();
  /// The server's local time at `at` seconds since the Unix epoch, in the same form.
  static std::string LocalTime(int64_t at);
};

}  // namespace server
