#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// The player's economy and statistics; its API id kApi, one row per player.
struct Player {
  static constexpr const char* kApi = "player/data/";

  int32_t id = 0;
  int32_t user_id = 0;
  std::string name;
  int32_t gold = 0;
  int32_t diamond = 0;
  int32_t totalDget = 0;
  std::string tower;
  std::string dunk;
  std::string Stack;
  std::string Game;
  std::string inGame;
  int32_t totalGbuy = 0;
  int32_t totalGwin = 0;
  int32_t totalGloos = 0;
  int32_t totalMget = 0;
  int32_t gameup = 0;
  std::string dmodel;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("user_id", r.user_id);
    f("name", r.name);
    f("gold", r.gold);
    f("diamond", r.diamond);
    f("totalDget", r.totalDget);
    f("tower", r.tower);
    f("dunk", r.dunk);
    f("Stack", r.Stack);
    f("Game", r.Game);
    f("inGame", r.inGame);
    f("totalGbuy", r.totalGbuy);
    f("totalGwin", r.totalGwin);
    f("totalGloos", r.totalGloos);
    f("totalMget", r.totalMget);
    f("gameup", r.gameup);
    f("dmodel", r.dmodel);
  }
};

}  // namespace records
