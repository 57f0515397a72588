#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/Runtime.h"

namespace platform {
namespace {

enum class Type { Text, Bool, Int };

struct Known {
  std::string name;
  Type type;
  std::string value;
};

// Development defaults. They point at services on this machine; real installations set their
// own values in corvex.toml or the environment. config/corvex.example.toml lists the same names.
const std::vector<Known>& Defaults() {
  static const std::vector<Known> d = {
      {"service_url", Type::Text, "http://127.0.0.1:8470"},
      {"app_id", Type::Text, "CRVX"},
      {"access_key", Type::Text, "devkey0123456789devkey0123456789"},
      {"access_secret", Type::Text, "devsecret0123456"},
      // What the connection watch probes; empty: the service's own health check at service_url,
      // which answers without credentials.
      {"probe_url", Type::Text, ""},
      // The diagnostic local-network request screen's address.
      {"local_test_url", Type::Text, "http://127.0.0.1:8470/v1/health"},
      {"server_db", Type::Text, "corvex.db"},
      // Key of the protected form of the saved credentials: 19 ASCII characters. Every version of
      // an installation must keep the same value, or the next start cannot read what was saved.
      {"credential_key", Type::Text, "corvex-dev-key-0019"},
      // Advertisement unit of the rewarded advertisements that open king-dunk games.
      {"ad_unit_id", Type::Text, "corvex-dev-rewarded"},
      // Start a local corvex-server when service_url is on this machine and none answers.
      {"embedded_server", Type::Bool, "true"},
      {"server_bin", Type::Text, ""},
      // The stand-in shop started with the local server when checkout_url is on this machine
      // ("": beside the app or in the build tree).
      {"devshop_bin", Type::Text, ""},
      // The window's font (Debian's fonts-noto-core) and picture and sound folder ("": the
      // assets folder beside the app).
      {"ui_font", Type::Text, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
      // The font of the letters the main one lacks (Persian and Arabic), and the language the
      // app speaks: "fa" (Persian) or "en" (English).
      {"ui_font_rtl", Type::Text, "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"},
      {"language", Type::Text, "fa"},
      {"assets_dir", Type::Text, ""},
      // The program that opens a web address in the browser (given the address as its one
      // argument).
      {"browser", Type::Text, "xdg-open"},
      // The web shop's checkout page and the key its links are signed with. The key tells the
      // shop the link came from this app; it says nothing about the player.
      {"checkout_url", Type::Text, "http://127.0.0.1:8471/direct_checkout.php"},
      // The six packs' prices in toman, as the shop asks them, in pack order and joined by ","
      // (the stand-in shop's by default); shown on the pack list. A pack without one shows none.
      {"pack_prices_toman", Type::Text, "50000,95000,230000,450000,880000,2150000"},
      {"checkout_signing_key", Type::Text,
       "corvex-dev-checkout-signing-key-0123456789abcdef0123456789abcdef"},
      // The location check's service (a JSON answer naming the caller's country), and the
      // update notice's page and package file.
      {"location_url", Type::Text, "http://127.0.0.1:8471/location/json"},
      {"update_page_url", Type::Text, "http://127.0.0.1:8471/update"},
      {"update_file_url", Type::Text, "http://127.0.0.1:8471/downloads/Corvex.apk"},
      // The largest package file the update download takes, in bytes.
      {"update_max_bytes", Type::Int, "268435456"},
      // The product's social channels and support contacts, opened in the browser.
      {"instagram_url", Type::Text, "http://127.0.0.1:8471/social/instagram"},
      {"telegram_url", Type::Text, "http://127.0.0.1:8471/social/telegram"},
      {"eitaa_url", Type::Text, "http://127.0.0.1:8471/social/eitaa"},
      {"telegram_support_url", Type::Text, "http://127.0.0.1:8471/support/telegram"},
      {"eitaa_support_url", Type::Text, "http://127.0.0.1:8471/support/eitaa"},
      // The largest answer from the network the app takes in, in bytes; a larger one fails its
      // operation.
      {"max_answer_bytes", Type::Int, "4194304"},
  };
  return d;
}

const Known* Find(const std::string& name) {
  for (const Known& k : Defaults())
    if (k.name == name) return &k;
  return nullptr;
}

const char* Expected(Type t) {
  switch (t) {
    case Type::Text:
      return "a text in quotes";
    case Type::Bool:
      return "true or false";
    case Type::Int:
      return "a whole number from 1 to 2147483647";
  }
  return "";
}

std::string EnvName(const std::string& name) {
  std::string env = "CORVEX_";
  for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

// The value of a TOML node as the setting's text, or nothing when its type is not the declared
// one. Settings the app does not know take texts, whole numbers and true/false as they read.
std::optional<std::string> ValueOf(const toml::node& node, const Known* known) {
  if (!known || known->type == Type::Text)
    if (auto str = node.value_exact<std::string>()) return *str;
  if (!known || known->type == Type::Bool)
    if (auto b = node.value_exact<bool>()) return *b ? "true" : "false";
  if (!known || known->type == Type::Int)
    if (auto n = node.value_exact<std::int64_t>();
        n && (!known || (*n >= 1 && *n <= std::numeric_limits<int>::max())))
      return std::to_string(*n);
  return std::nullopt;
}

bool EnvValueFits(const std::string& value, Type type) {
  if (type == Type::Bool) return value == "true" || value == "false";
  if (type == Type::Int) {
    int n = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    return ec == std::errc() && p == value.data() + value.size() && !value.empty() && n >= 1;
  }
  return true;
}

}  // namespace

Settings::Settings() {
  for (const Known& k : Defaults()) values_[k.name] = k.value;
}

std::vector<std::string> Settings::KnownNames() {
  std::vector<std::string> names;
  for (const Known& k : Defaults()) names.push_back(k.name);
  return names;
}

Settings Settings::Parse(std::string_view text, const std::string& fileName) {
  Settings s;
  toml::table t;
  try {
    t = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    throw SettingsError(fileName + ":" + std::to_string(e.source().begin.line) + ": " +
                        std::string(e.description()));
  }
  for (auto& [key, node] : t) {
    std::string k(key.str());
    const Known* known = Find(k);
    if (auto v = ValueOf(node, known)) {
      s.values_[k] = *v;
    } else if (known) {
      throw SettingsError(fileName + ":" + std::to_string(node.source().begin.line) + ": setting " +
                          k + " must be " + Expected(known->type));
    }
  }
  return s;
}

Settings Settings::Load(const std::string& dataDir) {
  std::filesystem::path file = std::filesystem::path(dataDir) / "corvex.toml";
  Settings s;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw SettingsError(file.string() + ": cannot be read");
    s = Parse(text, file.string());
  }
  s.ApplyEnvironment();
  return s;
}

void Settings::ApplyEnvironment() {
  // The environment wins over the file, for every name either of them knows.
  for (auto& [k, value] : values_) {
    const char* v = std::getenv(EnvName(k).c_str());
    if (!v) continue;
    if (const Known* known = Find(k); known && !EnvValueFits(v, known->type))
      throw SettingsError("environment variable " + EnvName(k) + ": setting " + k + " must be " +
                          Expected(known->type) + ", not '" + v + "'");
    value = v;
  }
}

std::string Settings::Get(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

int Settings::GetInt(const std::string& name, int fallback) const {
  std::string v = Get(name);
  int out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size() && !v.empty() ? out : fallback;
}

Settings& AppSettings() {
  return engine::Runtime::Current()->Service<Settings>();
}

}  // namespace platform
