/*
 * Decides whether the app has to run its own local server and shop, and starts them as child
 * processes. An address is first parsed from its setting and then probed with a connection, and a
 * program is started only for a local address where nothing answers. The shop is considered only
 * after the app has started the server itself. A server failure is returned to the caller with a
 * text in problem_, while a shop failure is just logged.
 */
#include "shell/EmbeddedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "engine/Log.h"

namespace shell {
namespace {

struct LocalAddress {
  std::string host;
  int port = 0;
};

// The host and port of an http URL that points at this machine, or nothing.
std::optional<LocalAddress> LocalServiceAddress(const std::string& url) {
  static const std::regex re(R"(^http://(127\.0\.0\.1|localhost)(?::(\d{1,5}))?(/[^?#]*)?$)");
  std::smatch m;
  if (!std::regex_match(url, m, re)) return std::nullopt;
  int port = m[2].matched ? std::stoi(m[2].str()) : 80;
  if (port <= 0 || port > 65535) return std::nullopt;
  return LocalAddress{"127.0.0.1", port};
}

// Whatever accepts a TCP connection counts, whichever program it is. If no socket can be made the
// answer is false, so the caller goes on to start its own program.
bool SomethingListens(const LocalAddress& a) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(a.port));
  ::inet_pton(AF_INET, a.host.c_str(), &sa.sin_addr);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  ::close(fd);
  return ok;
}

// Both programs the app starts read the data folder's settings file, where an installation keeps
// the shop's addresses and keys as well as the app's.
void AddSettingsFile(const std::string& dataDir, std::vector<std::string>& args) {
  // With the error code, a failed check counts as no settings file instead of throwing.
  std::error_code ec;
  if (const auto config = std::filesystem::path(dataDir) / "corvex.toml";
      std::filesystem::exists(config, ec)) {
    args.push_back("--config");
    args.push_back(config.string());
  }
}

}  // namespace

// A path from the setting is returned without checking that it exists. Otherwise, for an app at
// /opt/b/app/corvex and the build folder "server", it tries /opt/b/app/<name>, then
// /opt/b/server/<name>. The bare name is the last resort, also where /proc/self/exe cannot be
// read.
std::string FindBinary(const platform::Settings& settings, const std::string& setting,
                       const std::string& name, const std::string& buildFolder) {
  namespace fs = std::filesystem;
  if (std::string set = settings.Get(setting); !set.empty()) return set;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path candidate :
         {self.parent_path() / name, self.parent_path().parent_path() / buildFolder / name})
      if (fs::exists(candidate, ec)) return candidate.string();
  }
  return name;
}

std::string FindServerBinary(const platform::Settings& settings) {
  return FindBinary(settings, "server_bin", "corvex-server", "server");
}

bool EmbeddedServer::StartIfNeeded(const platform::Settings& settings, const std::string& dataDir,
                                   std::optional<std::uint32_t> runSeed) {
  // True means only that nothing went wrong: it is also the answer when the setting is off, the
  // address is elsewhere or something already listens.
  if (!settings.GetBool("embedded_server")) return true;
  auto address = LocalServiceAddress(settings.Get("service_url"));
  if (!address || SomethingListens(*address)) return true;
  std::string binary = FindServerBinary(settings);
  std::string db = (std::filesystem::path(dataDir) / "corvex.db").string();
  std::string listen = address->host + ":" + std::to_string(address->port);
  // The server takes it from its environment, and refuses it off loopback (this one is on it).
  if (runSeed) ::setenv("CORVEX_SERVER_FIXED_SEED", std::to_string(*runSeed).c_str(), 0);
  std::vector<std::string> args = {"--db", db, "--listen", listen};
  AddSettingsFile(dataDir, args);
  if (!server_.Start(binary, args)) {
    engine::Debug::LogError("Local corvex-server could not be started (" + binary +
                            "): " + server_.failure());
    problem_ = "The app could not start its local server on " + listen + ": " + server_.failure() +
               ".\n\nIn " + (std::filesystem::path(dataDir) / "corvex.toml").string() +
               " set service_url to a corvex-server that runs, server_bin to the corvex-server "
               "program, or embedded_server = false to stop the app from starting one.";
    return false;
  }
  engine::Debug::Log("Started a local corvex-server on " + listen + " with " + db);
  StartShopIfNeeded(settings, dataDir);
  return true;
}

void EmbeddedServer::StartShopIfNeeded(const platform::Settings& settings,
                                       const std::string& dataDir) {
  auto address = LocalServiceAddress(settings.Get("checkout_url"));
  if (!address || SomethingListens(*address)) return;
  namespace fs = std::filesystem;
  const std::string binary = FindBinary(settings, "devshop_bin", "corvex-devshop", "devshop");
  std::vector<std::string> args = {"--db", (fs::path(dataDir) / "devshop.db").string(), "--listen",
                                   address->host + ":" + std::to_string(address->port)};
  // The app's settings file names the signing key the shop must check.
  AddSettingsFile(dataDir, args);
  if (!shop_.Start(binary, args)) {
    engine::Debug::LogWarning("The local stand-in shop could not be started (" + binary +
                              "): gold packs cannot be bought");
    return;
  }
  // args[3] is the value after "--listen". AddSettingsFile only appends, so the index still holds.
  engine::Debug::Log("Started the local stand-in shop corvex-devshop on " + args[3]);
}

}  // namespace shell
