#pragma once
// Settings of corvex-server: built-in defaults, then the settings file, then the environment, then
// the command line (later wins).

#include <cstdint>
#include <string>
#include <vector>

#include "server/accounts/AccountSettings.h"
#include "server/books/BankSettings.h"
#include "server/books/MatchSettings.h"
#include "server/books/ShopSettings.h"
#include "server/http/ApiSettings.h"
#include "server/storage/Db.h"

namespace server {

class SettingsSource;

struct ServerSettings {
  std::string db = "corvex.db";
  std::string host = "127.0.0.1";
  int port = 8470;
  std::string appId = "CRVX";
  std::string accessKey = "devkey0123456789devkey0123456789";
  std::string accessSecret = "devsecret0123456";
  Durability durability = Durability::Full;
  int threads = 32;
  int hashMemoryKib = 19456;
  int hashIterations = 2;
  int hashConcurrency = 2;
  std::string otpHook;
  std::string outbox;  // empty: see Outbox()
  int otpTtlSeconds = 600;
  int otpWindowSeconds = 600;
  int otpRequestsPerWindow = 3;
  int otpAttemptsPerWindow = 5;
  int otpFailuresPerAddress = 20;
  int requestTimeoutSeconds = 10;
  int shutdownSeconds = 5;  // on SIGTERM, the time the requests in flight have to finish
  int idleTimeoutSeconds = 5;
  int maxConnections = 4096;
  int maxConnectionsPerAddress = 512;
  int sessionLifetimeSeconds = 30 * 24 * 3600;
  int sessionSweepSeconds = 3600;  // how often sessions past their lifetime are removed
  int loginWindowSeconds = 900;
  int loginFailuresPerAccount = 10;
  int loginFailuresPerAddress = 50;
  std::vector<std::string> trustedProxies;  // peers whose X-Forwarded-For names the client
  int matchTicketSeconds = 3600;            // a ticket without a result by then is a loss
  int rewardsPerDay = 20;  // advertisement rewards and free games per account and day
  /// The seed of every match ticket instead of a random one, so that scripted examples replay
  /// the same match; -1 (the default) draws. Only on a loopback listen address.
  int64_t fixedSeed = -1;
  /// Opens GET /metrics to peers beyond this machine that send it as a bearer token; empty:
  /// the metrics answer only peers on this machine.
  std::string metricsToken;
  /// "json": one JSON object a line on standard error (for journald and log systems); "text":
  /// plain "corvex-server: ..." lines, for a terminal.
  std::string logFormat = "json";
  /// A folder of the browser build's files served at the server's own address; empty: none.
  std::string webRoot;
  /// Origins ("https://play.example.com") whose pages may call the API from another address.
  std::vector<std::string> corsOrigins;
  /// The verifier worker of the browser build (corvex-verify-web, which runs the WebAssembly
  /// corvex-verify under Node); empty: corvex-verify-web beside the server.
  std::string webVerifier;
  ShopSettings shop;

  /// Reads a settings file (the app's corvex.toml format: app_id, access_key, access_secret and
  /// the server_... keys) over the current values; throws
  /// std::runtime_error with the reason when the file cannot be read or a value is invalid.
  void LoadFile(const std::string& path);
  /// Applies every setting of the file set in the environment as CORVEX_ and its key in capitals
  /// (CORVEX_APP_ID, CORVEX_SERVER_SHOP_ORDERS_URL, ...; lists comma-separated); throws
  /// std::runtime_error like LoadFile.
  void LoadEnvironment();
  /// Sets host and port from "HOST:PORT"; throws std::runtime_error when it is not of that form.
  void SetListen(const std::string& hostPort);
  /// Where codes go without a hook: `outbox` when set, else the SQLite file's name with
  /// ".outbox", or "corvex.outbox" in the working folder for a PostgreSQL database.
  std::string Outbox() const;
  /// Throws std::runtime_error naming the first value out of range.
  void Validate() const;
  /// The limits of sign-in, sessions and one-time codes, as Accounts takes them.
  AccountSettings ForAccounts() const;
  /// The ticket lifetime and seed, as Matches takes them.
  MatchSettings ForMatches() const;
  /// The daily caps, as Bank takes them.
  BankSettings ForBank() const;
  /// The application's credentials and the metrics token, as Api takes them.
  ApiSettings ForApi() const;

 private:
  void Load(const SettingsSource& from);
};

/// True for a listen host that only this machine reaches (127.x.x.x, ::1, localhost).
bool IsLoopback(const std::string& host);

/// Parses the options --config FILE, --db FILE and --listen HOST:PORT from args (other words are
/// returned in `rest`, in order) and builds the settings in the order documented above.
ServerSettings SettingsFromArgs(const std::vector<std::string>& args,
                                std::vector<std::string>& rest);

}  // namespace server
