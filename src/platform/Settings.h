#pragma once
// The app's settings: every address and key it needs. Values come from, in rising order of
// precedence: the built-in development defaults (services on 127.0.0.1), the file corvex.toml
// in the data folder, and environment variables named CORVEX_<NAME> (for instance
// CORVEX_SERVICE_URL for service_url).

#include <map>
#include <string>
#include <vector>

namespace platform {

class Settings {
 public:
  /// The built-in defaults only.
  Settings();
  /// Defaults, then dataDir/corvex.toml when it exists, then the environment. A settings file
  /// that does not parse is logged as an error and ignored.
  static Settings Load(const std::string& dataDir);

  /// The value of a setting; "" for a name that has no default and was not set.
  std::string Get(const std::string& name) const;
  /// The value read as an int, or fallback when it is not a number.
  int GetInt(const std::string& name, int fallback) const;
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  /// Names of every setting with a built-in default, in a stable order.
  static std::vector<std::string> KnownNames();

 private:
  std::map<std::string, std::string> values_;
};

/// The settings of the live runtime (the built-in defaults until a shell sets others).
Settings& AppSettings();

}  // namespace platform
