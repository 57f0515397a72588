#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// Gold packs bought; its API id kApi, one row per player.
struct Purchase {
  static constexpr const char* kApi = "purchase/data/";

  int32_t id = 0;
  int32_t user_id = 0;
  std::string user_name;
  int32_t pack1 = 0;
  int32_t pack2 = 0;
  int32_t pack3 = 0;
  int32_t pack4 = 0;
  int32_t pack5 = 0;
  int32_t pack6 = 0;
  std::string time;
  std::string lastpack;
  std::string referrer;
  int32_t rcondition = 0;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("user_id", r.user_id);
    f("user_name", r.user_name);
    f("pack1", r.pack1);
    f("pack2", r.pack2);
    f("pack3", r.pack3);
    f("pack4", r.pack4);
    f("pack5", r.pack5);
    f("pack6", r.pack6);
    f("time", r.time);
    f("lastpack", r.lastpack);
    f("referrer", r.referrer);
    f("rcondition", r.rcondition);
  }
};

}  // namespace records
