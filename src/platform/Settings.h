#pragma once
// The app's settings: every address and key it needs. Values come from, in rising order of
// precedence: the built-in development defaults (services on 127.0.0.1), the file corvex.toml
// in the data folder, and environment variables named CORVEX_<NAME> (for instance
// CORVEX_SERVICE_URL for service_url). Each known setting has a declared type (text, true/false
// or a whole number) and is read as that type only.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A settings file that does not parse, or a setting whose value has the wrong type; the message
/// names the file (or environment variable), the line and the setting.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  /// The built-in defaults only.
  Settings();
  /// Defaults, then dataDir/corvex.toml when it exists, then the environment. Throws
  /// SettingsError when the file does not parse or a known setting has the wrong type; keys the
  /// app does not know (the server's, for instance) are kept as they read.
  static Settings Load(const std::string& dataDir);
  /// Defaults, then the TOML text (named fileName in errors); throws SettingsError like Load.
  static Settings Parse(std::string_view toml, const std::string& fileName);

  /// The value of a setting as text; "" for a name that has no default and was not set.
  std::string Get(const std::string& name) const;
  /// The value read as an int, or fallback when it is not a number.
  int GetInt(const std::string& name, int fallback) const;
  /// True when the value is "true"; true/false settings hold nothing else.
  bool GetBool(const std::string& name) const { return Get(name) == "true"; }
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  /// Names of every setting with a built-in default, in a stable order.
  static std::vector<std::string> KnownNames();

 private:
  void ApplyEnvironment();

  std::map<std::string, std::string> values_;
};

/// The settings of the live runtime (the built-in defaults until a shell sets others).
Settings& AppSettings();

}  // namespace platform
