/*
 * Builds a server from one settings object and runs it. Parts wires the components together by
 * reference, and an incoming request goes to the web front first and to the API only when the web
 * front has no answer. Construction opens the database and sets up logging and metrics. Listen
 * must succeed before Serve is called, and Run does both in that order. Stop is passed straight on
 * to the HTTP server.
 */
#include "Service.h"

#include <cstdio>

#include "Schedule.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/OtpDelivery.h"
#include "server/accounts/PasswordHasher.h"
#include "server/base/Log.h"
#include "server/base/Metrics.h"
#include "server/books/BooksMetrics.h"
#include "server/books/Rows.h"
#include "server/books/SharedRows.h"
#include "server/books/Shop.h"
#include "server/http/Api.h"
#include "server/http/HttpServer.h"
#include "server/http/WebFront.h"
#include "server/storage/Backup.h"
#include "server/storage/Storage.h"

namespace server {
namespace {

HttpLimits LimitsOf(const ServerSettings& s) {
  HttpLimits limits;
  limits.requestTimeout = std::chrono::seconds(s.requestTimeoutSeconds);
  limits.idleTimeout = std::chrono::seconds(s.idleTimeoutSeconds);
  limits.maxConnections = s.maxConnections;
  limits.maxConnectionsPerAddress = s.maxConnectionsPerAddress;
  limits.trustedProxies = TrustedProxies(s.trustedProxies);
  limits.workers = s.threads;
  // On PostgreSQL a read waits a round trip to the database server, during which its thread
  // has nothing to do: enough threads keep the cores busy meanwhile.
  limits.ioThreadsPerCore = IsPostgresUrl(s.db) ? 8 : 2;
  limits.shutdownGrace = std::chrono::seconds(s.shutdownSeconds);
  return limits;
}

}  // namespace

// Members are built in the order they are declared and destroyed in reverse, so a component may
// only be handed references to those above it. The sweep comes last because its callback uses
// accounts: it is gone before accounts is.
struct Service::Parts {
  Parts(const ServerSettings& s, MatchVerifier& verifier)
      : storage(Storage::Open(s.db, s.durability)),
        hold(s.db),
        hasher(s.hashMemoryKib, s.hashIterations, s.hashConcurrency),
        delivery(s.otpHook, s.Outbox(), s.otpTtlSeconds),
        accounts(*storage, hasher, delivery, s.ForAccounts()),
        rows(*storage),
        shared(*storage),
        shop(s.shop, *storage),
        matches(*storage, verifier, s.ForMatches()),
        bank(*storage, s.ForBank()),
        api(s.ForApi(), *storage, accounts, rows, shared, shop, matches, bank),
        web(s.webRoot, s.corsOrigins),
        http(
            LimitsOf(s),
            [this](const ApiRequest& request) {
              // An answer from the web front is returned as it stands; only replies from the API
              // go through Decorate.
              if (std::optional<ApiReply> file = web.Answer(request)) return std::move(*file);
              ApiReply reply = api.Handle(request);
              web.Decorate(request, reply);
              return reply;
            },
            [this](const ApiRequest& request) {
              return web.Takes(request) || Api::Quick(request);
            }),
        sessionSweep(std::chrono::seconds(s.sessionSweepSeconds),
                     [this] { accounts.RemoveExpiredSessions(); }) {}

  std::unique_ptr<Storage> storage;
  Backup::ServerHold hold;  // a restore refuses to run while this server holds the database
  PasswordHasher hasher;
  OtpDelivery delivery;
  Accounts accounts;
  Rows rows;
  SharedRows shared;
  Shop shop;
  Matches matches;
  Bank bank;
  Api api;
  WebFront web;
  HttpServer http;
  Schedule sessionSweep;  // sessions unused for their lifetime go, whether or not anyone signs in
};

// Parts is built from settings_, since the parameter has been moved from by then. This relies on
// settings_ being declared before parts_.
Service::Service(ServerSettings settings, MatchVerifier& verifier)
    : settings_(std::move(settings)), parts_(std::make_unique<Parts>(settings_, verifier)) {
  Log::SetJson(settings_.logFormat == "json");
  // Either value below its bound is enough: 19456 KiB with 1 pass still warns. The server starts
  // all the same.
  if (settings_.hashMemoryKib < 19456 || settings_.hashIterations < 2)
    Log::Write(Log::Level::Warning, "password hashing below 19456 KiB / 2 passes; for tests only");
  Metrics::Shared().SetCollector([this] { return BooksMetrics(*parts_->storage); });
  ServerSettings defaults;
  if (settings_.host != "127.0.0.1" && settings_.host != "localhost" &&
      settings_.accessKey == defaults.accessKey)
    Log::Write(Log::Level::Warning, "listening beyond loopback with the development access key");
}

Service::~Service() {
  // The collector reads parts_ through this, so it is replaced before the members are destroyed.
  Metrics::Shared().SetCollector({});
}

bool Service::Run() {
  if (Listen() < 0) return false;
  Serve();
  return true;
}

int Service::Listen() {
  std::string why;
  int port = parts_->http.Bind(settings_.host, settings_.port, why);
  if (port < 0) {
    Log::Write(Log::Level::Error, "cannot listen on " + settings_.host + ":" +
                                      std::to_string(settings_.port) + ": " + why);
    return -1;
  }
  // Prints the port that Bind returned. The flush matters when standard output is a pipe or file,
  // where the line would otherwise sit in the buffer.
  std::printf("corvex-server: listening on %s:%d\n", settings_.host.c_str(), port);
  std::fflush(stdout);
  return port;
}

void Service::Serve() {
  parts_->http.Run();
}

void Service::Stop() {
  parts_->http.Stop();
}

}  // namespace server
