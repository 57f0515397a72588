/*
 * Converts records to and from JSON through one pair of templates. Write and Read both walk
 * R::ForEachField, so a record's own field list decides the JSON members, and the Assign overloads
 * check each value against the field's type. The public overloads only choose R; a field of a new
 * type needs its own Assign.
 */
#include "records/RecordJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace records {
namespace {

template <class R>
std::string Write(const R& r) {
  // ordered_json keeps insertion order; plain json would sort the members by name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  R::ForEachField(r, [&](const char* name, const auto& field) { j[name] = field; });
  return j.dump();
}

bool Assign(const nlohmann::json& v, int32_t& out) {
  if (!v.is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so they are compared as uint64_t:
  // 18446744073709551615 read as int64_t would become -1 and pass.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                             : v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                   v.get<int64_t>() > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v.get<int64_t>());
  return true;
}

bool Assign(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

template <class R>
bool Read(std::string_view text, R& out) {
  // With exceptions off, malformed text gives a discarded value, which is_object() rejects before
  // any field changes.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  bool ok = true;
  R::ForEachField(out, [&](const char* name, auto& field) {
    auto it = j.find(name);
    // Assign stands before "&& ok" so that later fields are still read after one fails.
    if (it != j.end()) ok = Assign(*it, field) && ok;
  });
  return ok;
}

}  // namespace

std::string ToJson(const Player& r) {
  return Write(r);
}
std::string ToJson(const Gamesit& r) {
  return Write(r);
}
std::string ToJson(const Purchase& r) {
  return Write(r);
}
std::string ToJson(const Withdraw& r) {
  return Write(r);
}
std::string ToJson(const Sessionid& r) {
  return Write(r);
}
std::string ToJson(const Leaderboard& r) {
  return Write(r);
}
std::string ToJson(const Users& r) {
  return Write(r);
}

bool FromJson(std::string_view text, Player& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Gamesit& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Purchase& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Withdraw& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Sessionid& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Leaderboard& out) {
  return Read(text, out);
}
bool FromJson(std::string_view text, Users& out) {
  return Read(text, out);
}

}  // namespace records
