#include "platform/PreferencesStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/AtomicFile.h"

namespace platform {

void PreferencesStore::Open(const std::string& path) {
  path_ = path;
  values_.clear();
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return;
  try {
    nlohmann::json doc = nlohmann::json::parse(*bytes);
    if (!doc.is_object()) throw std::runtime_error("not an object");
    for (auto& [key, v] : doc.items()) {
      if (v.is_string())
        values_[key] = v.get<std::string>();
      else if (v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
               v.get<std::int64_t>() <= INT32_MAX)
        values_[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
      else
        throw std::runtime_error("value of " + key + " is neither text nor int");
    }
  } catch (const std::exception& e) {
    values_.clear();
    engine::Debug::LogWarning("Preferences file " + path + " is unreadable (" + e.what() +
                              "); starting with empty preferences");
  }
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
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
  if (values_.erase(key)) Save();
}

void PreferencesStore::DeleteAll() {
  values_.clear();
  Save();
}

bool PreferencesStore::Save() {
  if (path_.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : values_) std::visit([&](auto& x) { doc[key] = x; }, v);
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
