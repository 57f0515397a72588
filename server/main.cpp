// corvex-server: the remote-data service, or with "admin" its operator commands.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Admin.h"
#include "ServerSettings.h"
#include "Service.h"
#include "Storage.h"

namespace {

const char* const kUsage =
    "usage: corvex-server [--config FILE] [--db FILE|postgresql://...] [--listen HOST:PORT]\n"
    "       corvex-server admin [--config FILE] --db FILE|postgresql://... COMMAND ...\n";

int Serve(server::ServerSettings settings) {
  // Signals go to one waiting thread, which stops the server cleanly.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  server::Service service(std::move(settings));
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stops, &sig);
    service.Stop();
  });
  bool ok = service.Run();
  // Wake the waiter when Run() ended on its own (bind failure).
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return ok ? 0 : 1;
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
      return server::Admin(*storage, std::cout, std::cerr).Run(rest);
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
