// corvex-server: the remote-data service, or with "admin" its operator commands.

#include <cstdio>
#include <iostream>

#include "Admin.h"
#include "ReplayVerifier.h"
#include "ServerSettings.h"
#include "Service.h"
#include "StopSignals.h"
#include "Storage.h"

namespace {

const char* const kUsage =
    "usage: corvex-server [--config FILE] [--db FILE|postgresql://...] [--listen HOST:PORT]\n"
    "       corvex-server admin [--config FILE] --db FILE|postgresql://... COMMAND ...\n";

int Serve(server::ServerSettings settings) {
  server::StopSignals signals;
  server::ReplayVerifier verifier(server::ReplayVerifier::Options{});
  server::Service service(std::move(settings), verifier);
  return signals.Serve([&] { return service.Run(); }, [&] { service.Stop(); }) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool admin = !args.empty() && args[0] == "admin";
  if (admin) args.erase(args.begin());
  try {
    std::vector<std::string> rest;
    server::ServerSettings settings = server::SettingsFromArgs(args, rest);
    if (admin) {
      auto storage = server::Storage::Open(settings.db, settings.durability);
      return server::Admin(*storage, settings.shop, std::cout, std::cerr).Run(rest);
    }
    if (!rest.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    return Serve(std::move(settings));
  } catch (const std::exception& e) {
    std::cerr << "corvex-server: " << e.what() << "\n";
    return 1;
  }
}
