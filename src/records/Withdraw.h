#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// The player's payout request; its API id kApi, one row per player.
struct Withdraw {
  static constexpr const char* kApi = "withdraw/data/";

  int32_t id = 0;
  int32_t user_id = 0;
  std::string user_name;
  std::string time;
  std::string cardno;
  std::string cardname;
  std::string phoneno;
  int32_t value = 0;
  int32_t wd_condition = 0;
  int32_t last = 0;
  int32_t total = 0;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("user_id", r.user_id);
    f("user_name", r.user_name);
    f("time", r.time);
    f("cardno", r.cardno);
    f("cardname", r.cardname);
    f("phoneno", r.phoneno);
    f("value", r.value);
    f("wd_condition", r.wd_condition);
    f("last", r.last);
    f("total", r.total);
  }
};

}  // namespace records
