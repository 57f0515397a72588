#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// The shared ten-slot board: the shared-table entry "leaderboard", owner user id 1.
struct Leaderboard {
  int32_t id = 0;
  int32_t user_id = 0;
  std::string s1;
  std::string s2;
  std::string s3;
  std::string s4;
  std::string s5;
  std::string s6;
  std::string s7;
  std::string s8;
  std::string s9;
  std::string s10;
  std::string token;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("user_id", r.user_id);
    f("s1", r.s1);
    f("s2", r.s2);
    f("s3", r.s3);
    f("s4", r.s4);
    f("s5", r.s5);
    f("s6", r.s6);
    f("s7", r.s7);
    f("s8", r.s8);
    f("s9", r.s9);
    f("s10", r.s10);
    f("token", r.token);
  }
};

}  // namespace records
