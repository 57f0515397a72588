#pragma once
// The persistent key-value preferences of the app: text and int32 values by key, kept in one
// file in the app's data folder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class PreferencesStore {
 public:
  using Value = std::variant<std::string, std::int32_t>;
  using Values = std::map<std::string, Value>;

  /// Reads the bytes of a preferences file: every text and int32 value that reads, with one
  /// line in `dropped` for each value of another kind; nothing when the bytes are not a JSON
  /// object at all (then `dropped` holds the reason).
  static std::optional<Values> Decode(std::string_view bytes, std::vector<std::string>& dropped);

  /// An empty store that lives in memory only until Open is called.
  PreferencesStore() = default;

  /// Binds the store to a file and reads it, never a crash. A missing file gives an empty store.
  /// Values of a kind the store does not hold are dropped and logged one by one, keeping the
  /// rest; a file that does not read at all gives an empty store, logged as a warning. In both
  /// cases a copy of the file is kept beside it (PATH.unreadable) before anything is saved.
  void Open(const std::string& path);
  const std::string& path() const { return path_; }

  /// The text under key, or fallback when the key is missing or holds an int.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  /// The int under key, or fallback when the key is missing or holds a text.
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  /// Every value whose key is one of keys, whatever its kind (to set back after DeleteAll).
  Values Only(const std::vector<std::string_view>& keys) const;
  /// Sets every value, each under its key.
  void SetAll(const Values& values);

  // Every change is saved at once, so nothing set is lost if the app is killed later.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, std::int32_t value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes the file atomically (temporary file, then rename); false when that failed, which
  /// is also logged. A store without a file saves nothing and answers true.
  bool Save();
  /// Keeps the file as it now stands beside it (PATH.unreadable), before values it holds that
  /// cannot be used are deleted; the copy's path, or "" when there is no file or no copy was made.
  std::string KeepUnreadableCopy() const;

 private:
  std::string KeepCopy(const std::string& bytes) const;  // PATH.unreadable, or "" on failure

  Values values_;
  std::string path_;
};

/// The preferences of the live runtime, as the app's components reach them.
namespace PlayerPrefs {
PreferencesStore& Store();
inline std::string GetString(const std::string& key, const std::string& fallback = "") {
  return Store().GetString(key, fallback);
}
inline std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) {
  return Store().GetInt(key, fallback);
}
inline bool HasKey(const std::string& key) {
  return Store().HasKey(key);
}
inline void SetString(const std::string& key, const std::string& v) {
  Store().SetString(key, v);
}
inline void SetInt(const std::string& key, std::int32_t v) {
  Store().SetInt(key, v);
}
inline void DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
}
inline void DeleteAll() {
  Store().DeleteAll();
}
inline bool Save() {
  return Store().Save();
}
}  // namespace PlayerPrefs

}  // namespace platform
