// corvex-server: the remote-data service, or with "admin" its operator commands.

#include <cstdio>
#include <iostream>

#include "Admin.h"
#include "ReplayVerifier.h"
#include "Backup.h"
#include "Log.h"
#include "ServerSettings.h"
#include "Service.h"
#include "StopSignals.h"
#include "Storage.h"

namespace {

const char* const kUsage =
    "usage: corvex-server [--config FILE] [--db FILE|postgresql://...] [--listen HOST:PORT]\n"
    "       corvex-server admin [--config FILE] --db FILE|postgresql://... COMMAND ...\n"
    "       corvex-server admin --db FILE backup BACKUP    (a consistent copy while it runs)\n"
    "       corvex-server admin --db FILE restore BACKUP   (with no server on FILE)\n"
    "       corvex-server --version\n";

int Serve(server::ServerSettings settings) {
  server::StopSignals signals;
  server::ReplayVerifier verifier(server::ReplayVerifier::Options{});
  server::Service service(std::move(settings), verifier);
  return signals.Serve([&] { return service.Run(); }, [&] { service.Stop(); }) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "corvex-server " << CORVEX_VERSION << "\n";
    return 0;
  }
  bool admin = !args.empty() && args[0] == "admin";
  if (admin) args.erase(args.begin());
  try {
    std::vector<std::string> rest;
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
    if (admin) {
      auto storage = server::Storage::Open(settings.db, settings.durability);
      return server::Admin(*storage, settings.shop, std::cout, std::cerr).Run(rest);
    }
    if (!rest.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    server::Log::SetJson(settings.logFormat == "json");
    return Serve(std::move(settings));
  } catch (const std::exception& e) {
    std::cerr << "corvex-server: " << e.what() << "\n";
    return 1;
  }
}
