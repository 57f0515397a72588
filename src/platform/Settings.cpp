#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace platform {
namespace {

// Development defaults. They point at services on this machine; real installations set their
// own values in corvex.toml or the environment. config/corvex.example.toml lists the same names.
const std::vector<std::pair<std::string, std::string>>& Defaults() {
  static const std::vector<std::pair<std::string, std::string>> d = {
      {"service_url", "http://127.0.0.1:8470"},
      {"app_id", "CRVX"},
      {"access_key", "devkey0123456789devkey0123456789"},
      {"access_secret", "devsecret0123456"},
      // What the connection watch probes; empty: the service's own health check at service_url,
      // which answers without credentials.
      {"probe_url", ""},
      // The diagnostic local-network request screen's address.
      {"local_test_url", "http://127.0.0.1:8470/v1/health"},
      {"server_db", "corvex.db"},
      // Key of the protected form of the saved credentials: 19 ASCII characters. Every version of
      // an installation must keep the same value, or the next start cannot read what was saved.
      {"credential_key", "corvex-dev-key-0019"},
      // Advertisement unit of the rewarded advertisements that open king-dunk games.
      {"ad_unit_id", "corvex-dev-rewarded"},
      // Start a local corvex-server when service_url is on this machine and none answers.
      {"embedded_server", "true"},
      {"server_bin", ""},
      // The stand-in shop started with the local server when checkout_url is on this machine
      // ("": beside the app or in the build tree).
      {"devshop_bin", ""},
      // The window's font (Debian's fonts-noto-core) and picture and sound folder ("": the
      // assets folder beside the app).
      {"ui_font", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
      // The font of the letters the main one lacks (Persian and Arabic), and the language the
      // app speaks: "fa" (Persian) or "en" (English).
      {"ui_font_rtl", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"},
      {"language", "fa"},
      {"assets_dir", ""},
      // The program that opens a web address in the browser (given the address as its one
      // argument).
      {"browser", "xdg-open"},
      // The web shop's checkout page and the key its links are signed with. The key tells the
      // shop the link came from this app; it says nothing about the player.
      {"checkout_url", "http://127.0.0.1:8471/direct_checkout.php"},
      {"checkout_signing_key", "corvex-dev-checkout-signing-key-0123456789abcdef0123456789abcdef"},
      // The product's social channels and support contacts, opened in the browser.
      {"instagram_url", "http://127.0.0.1:8471/social/instagram"},
      {"telegram_url", "http://127.0.0.1:8471/social/telegram"},
      {"eitaa_url", "http://127.0.0.1:8471/social/eitaa"},
      {"telegram_support_url", "http://127.0.0.1:8471/support/telegram"},
      {"eitaa_support_url", "http://127.0.0.1:8471/support/eitaa"},
  };
  return d;
}

std::string EnvName(const std::string& name) {
  std::string env = "CORVEX_";
  for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

}  // namespace

Settings::Settings() {
  for (auto& [k, v] : Defaults()) values_[k] = v;
}

std::vector<std::string> Settings::KnownNames() {
  std::vector<std::string> names;
  for (auto& [k, _] : Defaults()) names.push_back(k);
  return names;
}

Settings Settings::Load(const std::string& dataDir) {
  Settings s;
  std::filesystem::path file = std::filesystem::path(dataDir) / "corvex.toml";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    try {
      toml::table t = toml::parse_file(file.string());
      for (auto& [key, node] : t) {
        std::string k(key.str());
        if (auto str = node.value<std::string>())
          s.values_[k] = *str;
        else if (auto num = node.value<std::int64_t>())
          s.values_[k] = std::to_string(*num);
        else if (auto b = node.value<bool>())
          s.values_[k] = *b ? "true" : "false";
      }
    } catch (const toml::parse_error& e) {
      engine::Debug::LogError("Settings file " + file.string() +
                              " ignored: " + std::string(e.description()));
    }
  }
  // The environment wins over the file, for every name either of them knows.
  std::vector<std::string> names;
  for (auto& [k, _] : s.values_) names.push_back(k);
  for (const std::string& k : names)
    if (const char* v = std::getenv(EnvName(k).c_str())) s.values_[k] = v;
  return s;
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
