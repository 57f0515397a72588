#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// Single-session marker: the session number of the run that last logged in; its API id kApi.
struct Sessionid {
  static constexpr const char* kApi = "sessionid/data/";

  int32_t id = 0;
  int32_t user_id = 0;
  int32_t sid = 0;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("user_id", r.user_id);
    f("sid", r.sid);
  }
};

}  // namespace records
