// corvex-server: the remote-data service, or with "admin" its operator commands.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Admin.h"
#include "ServerSettings.h"
#include "Service.h"
#include "StopSignals.h"
#include "server/base/Log.h"
#include "server/books/ReplayVerifier.h"
#include "server/books/VerifierByBuild.h"
#include "server/storage/Backup.h"
#include "server/storage/Storage.h"

namespace {

// Goes to standard output for --help, and to standard error with exit status 2 when the words
// after the options don't fit.
const char* const kUsage =
    "usage: corvex-server [--config FILE] [--db FILE|postgresql://...] [--listen HOST:PORT]\n"
    "       corvex-server admin [--config FILE] --db FILE|postgresql://... COMMAND ...\n"
    "       corvex-server admin --db FILE backup BACKUP    (a consistent copy while it runs)\n"
    "       corvex-server admin --db FILE restore BACKUP   (with no server on FILE)\n"
    "       corvex-server --version\n"
    "       corvex-server [admin] --help\n"
    "  --config FILE   a settings file (config/corvex-server.example.toml lists every setting)\n"
    "  --db DB         the SQLite file (default corvex.db, created with its schema on first\n"
    "                  start) or a postgresql:// URL\n"
    "  --listen ADDR   HOST:PORT to serve on (default 127.0.0.1:8470; port 0 takes a free one)\n";

// Locals are destroyed in reverse order, so the service goes first, then the verifier it was
// given, then the two that verifier was built from. Keep this order of declarations.
int Serve(server::ServerSettings settings) {
  server::StopSignals signals;
  server::ReplayVerifier native(server::ReplayVerifier::Options{});
  server::ReplayVerifier::Options webOptions;
  // An empty setting falls back to the default worker with a suffix: a default of "w" would give
  // "w-web".
  webOptions.worker =
      settings.webVerifier.empty() ? webOptions.worker + "-web" : settings.webVerifier;
  // The web verifier expects the game version with the web build's bits set as well; the native
  // one keeps its default options.
  webOptions.version = replay::kGameVersion | replay::kWebBuild;
  server::ReplayVerifier web(webOptions);
  server::VerifierByBuild verifier(native, web);
  server::Service service(std::move(settings), verifier);
  return signals.Serve([&] { return service.Run(); }, [&] { service.Stop(); }) ? 0 : 1;
}

// The operator's command runs only once it parses and its database is there (gamesit aside,
// which may set up a new one): a mistyped --db must not leave an empty database behind.
int RunAdmin(const server::ServerSettings& settings, const std::vector<std::string>& command) {
  if (!server::Admin::Parses(command)) {
    std::cerr << server::Admin::Usage();
    return 2;
  }
  // With an error code, exists returns false instead of throwing, so a path that cannot be
  // examined counts as missing. PostgreSQL URLs skip this test, as they name no file.
  std::error_code ec;
  if (!server::IsPostgresUrl(settings.db) && !std::filesystem::exists(settings.db, ec)) {
    if (!server::Admin::CreatesDatabase(command)) {
      std::cerr << "corvex-server: there is no database " << settings.db
                << " (--db names the server's database file)\n";
      return 1;
    }
    std::cout << "created the database " << settings.db << "\n";
  }
  auto storage = server::Storage::Open(settings.db, settings.durability);
  return server::Admin(*storage, settings.shop, std::cout, std::cerr).Run(command);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "corvex-server " << CORVEX_VERSION << "\n";
    return 0;
  }
  // The word counts only as the first argument, and is removed so that both modes share one
  // settings parser.
  bool admin = !args.empty() && args[0] == "admin";
  if (admin) args.erase(args.begin());
  // Help is accepted at any position and before the settings are read, so a broken settings file
  // cannot block it.
  if (std::find_if(args.begin(), args.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    std::cout << (admin ? server::Admin::Usage() : kUsage);
    return 0;
  }
  try {
    std::vector<std::string> rest;
    // `rest` receives the words that are not options: `admin --db a.db backup b.db` leaves
    // "backup" and "b.db".
    server::ServerSettings settings = server::SettingsFromArgs(args, rest);
    if (admin && !rest.empty() && (rest[0] == "backup" || rest[0] == "restore")) {
      // Before the database is opened: a restore must find it as it is.
      if (rest.size() != 2) {
        std::cerr << kUsage;
        return 2;
      }
      if (rest[0] == "backup")
        server::Backup::Take(settings.db, rest[1]);
      else
        server::Backup::Restore(rest[1], settings.db);
      std::cout << (rest[0] == "backup" ? "backed up " + settings.db + " into " + rest[1]
                                        : "restored " + settings.db + " from " + rest[1])
                << "\n";
      return 0;
    }
    if (admin) return RunAdmin(settings, rest);
    if (!rest.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    // Chosen before the service is built, so its log lines have the right format; values other
    // than "json" turn JSON off.
    server::Log::SetJson(settings.logFormat == "json");
    return Serve(std::move(settings));
  } catch (const std::exception& e) {
    // Exceptions from reading settings, opening the database, copying or serving end here as one
    // line and status 1.
    std::cerr << "corvex-server: " << e.what() << "\n";
    return 1;
  }
}
