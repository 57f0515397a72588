/*
 * Keeps text and int32 preferences in a map in memory and mirrors that map to one JSON object on
 * disk. Open binds the path and fills the map through Decode; the getters read the map alone,
 * while the setters and deletes change it and then rewrite the whole file through Save. As long as
 * path_ is empty, nothing touches the disk.
 */
#include "platform/PreferencesStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/AtomicFile.h"

namespace platform {

std::optional<PreferencesStore::Values> PreferencesStore::Decode(
    std::string_view bytes, std::vector<std::string>& dropped) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object
  // either, so one test catches both failures.
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object()) {
    dropped.push_back(doc.is_discarded() ? "not JSON" : "not a JSON object");
    return std::nullopt;
  }
  Values values;
  for (auto& [key, v] : doc.items()) {
    // For whole numbers the unsigned test must come before the signed read, which would wrap
    // 18446744073709551615 to -1 and let it pass the range. 2147483647 is kept; 2147483648 is
    // dropped, and so is 1.0, which parses as a float.
    if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else if (v.is_number_integer() &&
               !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) &&
               v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX) {
      values[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
    } else {
      dropped.push_back(
          "value of " + key + " is neither text nor a 32-bit whole number (" +
          v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40) + ")");
    }
  }
  return values;
}

void PreferencesStore::Open(const std::string& path) {
  path_ = path;
  values_.clear();
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return;
  std::vector<std::string> dropped;
  std::optional<Values> values = Decode(*bytes, dropped);
  if (values) values_ = std::move(*values);
  if (dropped.empty()) return;
  // The next save replaces the file, so what could not be read is kept aside first.
  const std::string copy = KeepCopy(*bytes);
  const std::string keptNote =
      !copy.empty() ? "a copy is kept as " + copy : "no copy could be kept";
  // Decode returns nothing only after adding its one reason, so front() is valid here.
  if (!values) {
    engine::Debug::LogWarning("Preferences file " + path + " is unreadable (" + dropped.front() +
                              "); " + keptNote + "; starting with empty preferences");
    return;
  }
  for (const std::string& d : dropped)
    engine::Debug::LogWarning("Preferences file " + path + ": " + d + " dropped");
  engine::Debug::LogWarning("Preferences file " + path + ": " + keptNote);
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Kinds are not converted: a stored int 5 gives the fallback, not "5".
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

std::int32_t PreferencesStore::GetInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::int32_t* i = std::get_if<std::int32_t>(&it->second);
  return i ? *i : fallback;
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Save();
}

void PreferencesStore::SetInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  Save();
}

void PreferencesStore::DeleteKey(const std::string& key) {
  // erase() returns 0 for a missing key, and then the file is not rewritten.
  if (values_.erase(key)) Save();
}

// Keys without a value are skipped, and a key listed twice is inserted once.
PreferencesStore::Values PreferencesStore::Only(const std::vector<std::string_view>& keys) const {
  Values out;
  for (std::string_view key : keys)
    if (auto it = values_.find(std::string(key)); it != values_.end()) out.insert(*it);
  return out;
}

void PreferencesStore::SetAll(const Values& values) {
  // Merges into the map: keys not in values stay as they are. The file is written once at the end,
  // not once per key.
  for (const auto& [key, value] : values) values_[key] = value;
  Save();
}

void PreferencesStore::DeleteAll() {
  values_.clear();
  Save();
}

std::string PreferencesStore::KeepCopy(const std::string& bytes) const {
  const std::string copy = path_ + ".unreadable";
  return WriteFileAtomically(copy, bytes) ? copy : "";
}

std::string PreferencesStore::KeepUnreadableCopy() const {
  if (path_.empty()) return "";
  std::optional<std::string> bytes = ReadWholeFile(path_);
  return bytes ? KeepCopy(*bytes) : "";
}

bool PreferencesStore::Save() {
  if (path_.empty()) return true;
  // Starting from object() makes an empty map save as {}; a default json would save as null, which
  // Decode refuses at the next Open.
  nlohmann::json doc = nlohmann::json::object();
  for (auto& entry : values_) std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
  try {
    if (WriteFileAtomically(path_, doc.dump(1))) return true;
  } catch (const std::exception&) {
    // dump() refuses text that is not UTF-8; fall through to the error below.
  }
  engine::Debug::LogError("Preferences could not be saved to " + path_);
  return false;
}

namespace PlayerPrefs {
PreferencesStore& Store() {
  return engine::Runtime::Current()->Service<PreferencesStore>();
}
}  // namespace PlayerPrefs

}  // namespace platform
