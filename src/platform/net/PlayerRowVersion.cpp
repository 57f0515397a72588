/*
 * Holds the server's row at a known version beside the row the app's changes are measured against.
 * Read, Stored and Refused update that state from server answers; ToSend and IfMatchHeader turn it
 * into the next write, and Basis and Restore carry it through a text. Version 0 means nothing is
 * known, and writes then pass unmerged.
 */
#include "platform/net/PlayerRowVersion.h"

#include <charconv>

namespace platform {
namespace {

using nlohmann::json;

json Object(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  return j.is_object() ? j : json();
}

}  // namespace

int64_t PlayerRowVersion::VersionOf(const std::string& etag) {
  // A weak tag such as W/"3" starts with W and gives 0; so do negative, partly numeric and
  // int64-overflowing texts.
  if (etag.size() < 3 || etag.front() != '"' || etag.back() != '"') return 0;
  int64_t v = 0;
  const char* end = etag.data() + etag.size() - 1;
  auto [p, ec] = std::from_chars(etag.data() + 1, end, v);
  return ec == std::errc() && p == end && v > 0 ? v : 0;
}

void PlayerRowVersion::Read(const std::string& record, const std::string& etag) {
  const int64_t v = VersionOf(etag);
  json row = Object(record);
  // A read answered late can hold an older row than a write answered since.
  if (v == 0 || v <= version_ || row.is_null()) return;
  // Later reads leave the base alone, so edits made since the first row still show as differences.
  if (base_.is_null()) base_ = row;
  server_ = std::move(row);
  version_ = v;
}

std::string PlayerRowVersion::ToSend(const std::string& mine) const {
  json own = Object(mine);
  if (version_ == 0 || own.is_null()) return mine;
  json merged = server_;
  // With base {a:1,b:1}, server {a:9,b:1} and mine {a:1,b:2}, a stays 9 and b becomes 2. A field
  // missing from mine keeps the server's value.
  for (auto& [name, value] : own.items()) {
    auto was = base_.find(name);
    if (was == base_.end() || *was != value || !merged.contains(name)) merged[name] = value;
  }
  return merged.dump();
}

std::string PlayerRowVersion::IfMatchHeader() const {
  return version_ > 0 ? "If-Match: \"" + std::to_string(version_) + "\"" : std::string();
}

void PlayerRowVersion::Stored(const std::string& sent, const std::string& mine,
                              const std::string& etag) {
  const int64_t v = VersionOf(etag);
  json row = Object(sent), own = Object(mine);
  if (v == 0 || row.is_null() || own.is_null()) {
    Clear();  // a server without versions: writes go as they are
    return;
  }
  server_ = std::move(row);
  // The base is the app's row, not the sent one: had a merge sent 9 where the app still holds 1, a
  // base of 9 would make that 1 look like a change.
  base_ = std::move(own);
  version_ = v;
}

bool PlayerRowVersion::Refused(const std::string& body) {
  json answer = Object(body);
  if (answer.is_null()) return false;
  auto row = answer.find("row");
  auto version = answer.find("version");
  if (row == answer.end() || !row->is_object() || version == answer.end() ||
      !version->is_number_integer() || version->get<int64_t>() <= 0)
    return false;
  // base_ is left alone, so the next ToSend finds the same app changes and lays them over this
  // row.
  server_ = *row;
  version_ = version->get<int64_t>();
  return true;
}

std::string PlayerRowVersion::Basis() const {
  if (version_ == 0) return {};
  return json{{"version", version_}, {"row", server_}, {"base", base_}}.dump();
}

void PlayerRowVersion::Restore(const std::string& basis) {
  Clear();
  json kept = Object(basis);
  if (kept.is_null()) return;
  auto version = kept.find("version");
  auto row = kept.find("row");
  auto base = kept.find("base");
  if (version == kept.end() || !version->is_number_integer() || version->get<int64_t>() <= 0 ||
      row == kept.end() || !row->is_object() || base == kept.end() || !base->is_object())
    return;
  server_ = *row;
  base_ = *base;
  version_ = version->get<int64_t>();
}

void PlayerRowVersion::Clear() {
  server_ = json();
  base_ = json();
  version_ = 0;
}

}  // namespace platform
