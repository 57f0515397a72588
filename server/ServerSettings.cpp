/*
 * Builds the server's settings by laying sources over the defaults and checking the result at the
 * end. SettingsFromArgs picks out the command-line options; LoadFile and LoadEnvironment then each
 * hand a SettingsSource to the same Load, which overwrites only what that source sets, and the
 * options are applied last. Wrong types and malformed values throw while loading, whereas minimums
 * and the rule joining seed and host wait for Validate. The For... methods copy out the part each
 * component takes.
 */
#include "ServerSettings.h"

#include <toml++/toml.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "server/accounts/OtpDelivery.h"
#include "server/http/TrustedProxies.h"
#include "server/storage/Db.h"

namespace server {

// Where settings are read from: the settings file, or the environment (CORVEX_ and the key in
// capitals). Each getter answers nothing for a setting the source does not set and throws
// std::runtime_error naming the setting for one of the wrong type.
class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  virtual std::optional<std::string> Text(const char* key) const = 0;
  virtual std::optional<int64_t> Int(const char* key) const = 0;
  /// A TOML array of strings, or one comma-separated string.
  virtual std::optional<std::vector<std::string>> List(const char* key) const = 0;
};

namespace {

// Compares ASCII ranges directly, so the locale has no influence. An empty string passes, which is
// why Validate tests the length as well.
bool IsAlnum(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::runtime_error WrongType(const std::string& where) {
  return std::runtime_error("setting " + where + " has the wrong type");
}

// "a, b,c" -> {"a", " b", "c"}: blanks are left to the reader of the entries, empty ones dropped.
std::vector<std::string> CommaSeparated(std::string_view text) {
  std::vector<std::string> entries;
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view entry = text.substr(0, comma);
    if (entry.find_first_not_of(" \t") != std::string_view::npos) entries.emplace_back(entry);
    if (comma == std::string_view::npos) break;
    // After a trailing comma this leaves text empty and the loop ends, so "a," gives just {"a"}.
    text.remove_prefix(comma + 1);
  }
  return entries;
}

class FileSource : public SettingsSource {
 public:
  explicit FileSource(const toml::table& t) : t_(t) {}
  std::optional<std::string> Text(const char* key) const override { return Get<std::string>(key); }
  std::optional<int64_t> Int(const char* key) const override { return Get<int64_t>(key); }
  std::optional<std::vector<std::string>> List(const char* key) const override {
    const toml::node* n = t_.get(key);
    if (!n) return std::nullopt;
    if (const toml::array* items = n->as_array()) {
      std::vector<std::string> entries;
      for (const toml::node& item : *items) {
        auto v = item.value<std::string>();
        // One item that is not a string rejects the whole list instead of being skipped: ["a", 5]
        // throws.
        if (!v) throw WrongType(key);
        entries.push_back(*v);
      }
      return entries;
    }
    // A plain string is split just as the environment's lists are, so "a,b" means the same in both
    // sources.
    if (auto v = n->value<std::string>()) return CommaSeparated(*v);
    throw WrongType(key);
  }

 private:
  template <class T>
  std::optional<T> Get(const char* key) const {
    const toml::node* n = t_.get(key);
    // A missing key is no error and leaves the current value alone; a key whose value cannot be
    // read as T throws below.
    if (!n) return std::nullopt;
    auto v = n->value<T>();
    if (!v) throw WrongType(key);
    return *v;
  }
  // Held by reference, so the table must outlive this source, as LoadFile's root does during the
  // call to Load.
  const toml::table& t_;
};

class EnvironmentSource : public SettingsSource {
 public:
  std::optional<std::string> Text(const char* key) const override {
    const char* v = std::getenv(Name(key).c_str());
    // A variable that is set but empty still counts as set: Text answers an empty string, which
    // Read stores, while Int rejects it.
    if (!v) return std::nullopt;
    return std::string(v);
  }
  std::optional<int64_t> Int(const char* key) const override {
    std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    int64_t n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    // The whole text must be the number. from_chars stops at the first character it cannot use, so
    // "10s" leaves end before the text's end, " 5" fails outright, and a value beyond 64 bits sets
    // ec.
    if (ec != std::errc() || end != text->data() + text->size() || text->empty())
      throw WrongType(key + (" (" + Name(key) + ")"));
    return n;
  }
  std::optional<std::vector<std::string>> List(const char* key) const override {
    std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    return CommaSeparated(*text);
  }

 private:
  static std::string Name(const char* key) {
    std::string name = "CORVEX_";
    // The cast to unsigned char is needed because toupper is undefined for negative characters.
    for (const char* c = key; *c; ++c)
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name;
  }
};

void Read(const SettingsSource& from, const char* key, std::string& out) {
  // No value means the source does not mention the key, so the default or an earlier source's
  // value stays in out.
  if (auto v = from.Text(key)) out = std::move(*v);
}

void ReadInt(const SettingsSource& from, const char* key, int& out) {
  std::optional<int64_t> v = from.Int(key);
  if (!v) return;
  // Checked in 64 bits before narrowing, so 4294967297 is refused instead of possibly turning into
  // 1. Zero passes here; where a setting needs a higher minimum, Validate applies it.
  if (*v < 0 || *v > 1'000'000'000)
    throw std::runtime_error(std::string("setting ") + key + " is out of range");
  out = static_cast<int>(*v);
}

void ReadList(const SettingsSource& from, const char* key, std::vector<std::string>& out) {
  // Replaces the list as a whole. If the file names two proxies and the environment one, just that
  // one remains.
  if (auto v = from.List(key)) out = std::move(*v);
}

}  // namespace

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void ServerSettings::LoadFile(const std::string& path) {
  toml::table root;
  try {
    root = toml::parse_file(path);
  } catch (const toml::parse_error& e) {
    throw std::runtime_error("cannot read settings file " + path + ": " +
                             std::string(e.description()));
  }
  Load(FileSource(root));
}

void ServerSettings::LoadEnvironment() {
  Load(EnvironmentSource());
}

// One list of keys serves both sources, so a setting added here can come from the file or the
// environment. Values are stored as they are read: when a later key throws, the earlier ones have
// already changed.
void ServerSettings::Load(const SettingsSource& s) {
  Read(s, "app_id", appId);
  Read(s, "access_key", accessKey);
  Read(s, "access_secret", accessSecret);
  // Read into a local because SetListen has to split it into host and port; an absent or empty
  // value keeps both.
  std::string listen;
  Read(s, "server_listen", listen);
  if (!listen.empty()) SetListen(listen);
  Read(s, "server_db", db);
  // An absent or empty name matches no branch and leaves durability as it was, while an unknown
  // name throws.
  std::string durabilityName;
  Read(s, "server_durability", durabilityName);
  if (durabilityName == "full")
    durability = Durability::Full;
  else if (durabilityName == "normal")
    durability = Durability::Normal;
  else if (!durabilityName.empty())
    throw std::runtime_error("setting server_durability must be \"normal\" or \"full\"");
  ReadInt(s, "server_threads", threads);
  ReadInt(s, "server_hash_memory_kib", hashMemoryKib);
  ReadInt(s, "server_hash_iterations", hashIterations);
  ReadInt(s, "server_hash_concurrency", hashConcurrency);
  Read(s, "server_otp_hook", otpHook);
  Read(s, "server_outbox", outbox);
  ReadInt(s, "server_otp_ttl_seconds", otpTtlSeconds);
  ReadInt(s, "server_otp_window_seconds", otpWindowSeconds);
  ReadInt(s, "server_otp_requests_per_window", otpRequestsPerWindow);
  ReadInt(s, "server_otp_attempts_per_window", otpAttemptsPerWindow);
  ReadInt(s, "server_otp_failures_per_address", otpFailuresPerAddress);
  ReadInt(s, "server_request_timeout_seconds", requestTimeoutSeconds);
  ReadInt(s, "server_shutdown_seconds", shutdownSeconds);
  ReadInt(s, "server_idle_timeout_seconds", idleTimeoutSeconds);
  ReadInt(s, "server_max_connections", maxConnections);
  ReadInt(s, "server_max_connections_per_address", maxConnectionsPerAddress);
  ReadInt(s, "server_session_lifetime_seconds", sessionLifetimeSeconds);
  ReadInt(s, "server_session_sweep_seconds", sessionSweepSeconds);
  ReadInt(s, "server_login_window_seconds", loginWindowSeconds);
  ReadInt(s, "server_login_failures_per_account", loginFailuresPerAccount);
  ReadInt(s, "server_login_failures_per_address", loginFailuresPerAddress);
  ReadList(s, "server_trusted_proxies", trustedProxies);
  Read(s, "server_metrics_token", metricsToken);
  Read(s, "log_format", logFormat);
  Read(s, "server_web_root", webRoot);
  ReadList(s, "server_cors_origins", corsOrigins);
  Read(s, "server_web_verifier", webVerifier);
  ReadInt(s, "server_match_ticket_seconds", matchTicketSeconds);
  ReadInt(s, "server_rewards_per_day", rewardsPerDay);
  // Does not use ReadInt, which would refuse the legal value -1 and seeds above 1,000,000,000.
  if (std::optional<int64_t> seed = s.Int("server_fixed_seed")) fixedSeed = *seed;
  Read(s, "server_shop_orders_url", shop.ordersUrl);
  Read(s, "server_shop_consumer_key", shop.consumerKey);
  Read(s, "server_shop_consumer_secret", shop.consumerSecret);
  Read(s, "server_shop_users_url", shop.usersUrl);
  Read(s, "server_shop_admin_user", shop.adminUser);
  Read(s, "server_shop_admin_password", shop.adminPassword);
  Read(s, "server_shop_email_domain", shop.emailDomain);
  ReadInt(s, "server_shop_timeout_seconds", shop.timeoutSeconds);
}

void ServerSettings::SetListen(const std::string& hostPort) {
  // Splits at the last colon, so a bracketed IPv6 host keeps its own: "[::1]:8470" gives host
  // "[::1]" and port 8470.
  size_t colon = hostPort.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == hostPort.size())
    throw std::runtime_error("listen address must be HOST:PORT, not \"" + hostPort + "\"");
  std::string portText = hostPort.substr(colon + 1);
  // The order matters: the length and digit tests run first, so stoi never sees text it would
  // throw on. Five digits reach at most 99999, which the last test cuts to 65535.
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(portText) > 65535)
    throw std::runtime_error("listen port must be a number from 0 to 65535, not \"" + portText +
                             "\"");
  // Assigned only after every check, so a rejected address leaves the old host and port in place.
  host = hostPort.substr(0, colon);
  port = std::stoi(portText);
}

std::string ServerSettings::Outbox() const {
  if (!outbox.empty()) return outbox;
  // Worked out when asked rather than when loading, so it follows the final db whichever source
  // set it.
  return IsPostgresUrl(db) ? "corvex.outbox" : OtpDelivery::OutboxFor(db);
}

// Stops at the first failure. Since it sees only final values, server_threads = 1 in the file is
// accepted when the environment raises it to 8.
void ServerSettings::Validate() const {
  if (appId.size() != 4 || !IsAlnum(appId))
    throw std::runtime_error("app id must be four letters or digits");
  if (accessKey.size() != 32 || !IsAlnum(accessKey))
    throw std::runtime_error("access key must be 32 letters or digits");
  if (accessSecret.size() != 16 || !IsAlnum(accessSecret))
    throw std::runtime_error("access secret must be 16 letters or digits");
  if (db.empty()) throw std::runtime_error("database path is empty");
  if (threads < 2) throw std::runtime_error("server_threads must be at least 2");
  if (logFormat != "json" && logFormat != "text")
    throw std::runtime_error("setting log_format must be \"json\" or \"text\"");
  if (hashMemoryKib < 8 || hashIterations < 1 || hashConcurrency < 1)
    throw std::runtime_error(
        "server_hash_memory_kib must be at least 8, server_hash_iterations and "
        "server_hash_concurrency at least 1");
  if (otpTtlSeconds < 1 || otpWindowSeconds < 1 || otpRequestsPerWindow < 1 ||
      otpAttemptsPerWindow < 1)
    throw std::runtime_error("the server_otp_ settings must be at least 1");
  if (otpFailuresPerAddress < 1 || requestTimeoutSeconds < 1 || idleTimeoutSeconds < 1 ||
      maxConnections < 1 || maxConnectionsPerAddress < 1 || sessionLifetimeSeconds < 1 ||
      sessionSweepSeconds < 1 || loginWindowSeconds < 1 || loginFailuresPerAccount < 1 ||
      loginFailuresPerAddress < 1)
    throw std::runtime_error("the server_ limits, timeouts and lifetimes must be at least 1");
  try {
    // Built only to learn whether the entries parse, then dropped; the exception's text is quoted
    // as the offending entry.
    TrustedProxies checked(trustedProxies);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error("setting server_trusted_proxies: \"" + std::string(e.what()) +
                             "\" is not an IP address");
  }
  if (matchTicketSeconds < 60)
    throw std::runtime_error("server_match_ticket_seconds must be at least 60");
  if (fixedSeed < -1) throw std::runtime_error("server_fixed_seed must be -1 (off) or a seed");
  // Needs both final values, as the seed may come from the file and the host from --listen.
  if (fixedSeed >= 0 && !IsLoopback(host))
    throw std::runtime_error(
        "server_fixed_seed is for scripted runs on this machine: it is refused on the listen "
        "address " +
        host);
  if (shop.timeoutSeconds < 1)
    throw std::runtime_error("server_shop_timeout_seconds must be at least 1");
}

// The designated initializers must follow the order in which AccountSettings declares its fields.
// A field left out here would compile and not receive the configured value.
AccountSettings ServerSettings::ForAccounts() const {
  return {.otpTtlSeconds = otpTtlSeconds,
          .otpWindowSeconds = otpWindowSeconds,
          .otpRequestsPerWindow = otpRequestsPerWindow,
          .otpAttemptsPerWindow = otpAttemptsPerWindow,
          .otpFailuresPerAddress = otpFailuresPerAddress,
          .sessionLifetimeSeconds = sessionLifetimeSeconds,
          .loginWindowSeconds = loginWindowSeconds,
          .loginFailuresPerAccount = loginFailuresPerAccount,
          .loginFailuresPerAddress = loginFailuresPerAddress};
}

MatchSettings ServerSettings::ForMatches() const {
  return {.ticketSeconds = matchTicketSeconds, .fixedSeed = fixedSeed};
}

BankSettings ServerSettings::ForBank() const {
  return {.rewardsPerDay = rewardsPerDay};
}

ApiSettings ServerSettings::ForApi() const {
  return {.appId = appId,
          .accessKey = accessKey,
          .accessSecret = accessSecret,
          .metricsToken = metricsToken};
}

ServerSettings SettingsFromArgs(const std::vector<std::string>& args,
                                std::vector<std::string>& rest) {
  std::string config, db, listen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Points to the string that the next word will fill; null sends the word to rest.
    std::string* target = a == "--config"   ? &config
                          : a == "--db"     ? &db
                          : a == "--listen" ? &listen
                                            : nullptr;
    if (!target) {
      rest.push_back(a);
      continue;
    }
    // The value is taken unseen, so "--db --listen" sets db to "--listen". A repeated option keeps
    // its last value.
    if (i + 1 == args.size()) throw std::runtime_error(a + " needs a value");
    *target = args[++i];
  }
  // The options were only collected above because --config is needed first while --db and --listen
  // must override what the file and environment say.
  ServerSettings s;
  if (!config.empty()) s.LoadFile(config);
  s.LoadEnvironment();
  // Empty stands for not given, so an empty --db keeps the database loaded so far.
  if (!db.empty()) s.db = db;
  if (!listen.empty()) s.SetListen(listen);
  s.Validate();
  return s;
}

}  // namespace server
