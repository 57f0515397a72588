#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// Game-situation settings, read-only for the app; its API id kApi, rows picked by id.
struct Gamesit {
  static constexpr const char* kApi = "player/gamesit/";

  int32_t id = 0;
  int32_t upcondition = 0;
  int32_t warncondition = 0;
  int32_t gamefactor = 0;
  std::string gametxt;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("upcondition", r.upcondition);
    f("warncondition", r.warncondition);
    f("gamefactor", r.gamefactor);
    f("gametxt", r.gametxt);
  }
};

}  // namespace records
