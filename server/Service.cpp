#include "Service.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstdio>

#include "Accounts.h"
#include "Api.h"
#include "OtpDelivery.h"
#include "PasswordHasher.h"
#include "Rows.h"
#include "SharedRows.h"
#include "Shop.h"
#include "Storage.h"

namespace server {
namespace {

// cpp-httplib listens with a backlog of 5, which drops connections when many clients connect at
// once; listen() on the bound socket again widens it.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

struct Service::Parts {
  explicit Parts(const ServerSettings& s)
      : storage(Storage::Open(s.db, s.durability)),
        hasher(s.hashMemoryKib, s.hashIterations, s.hashConcurrency),
        delivery(s.otpHook, s.Outbox()),
        accounts(*storage, hasher, delivery, s),
        rows(*storage),
        shared(*storage),
        shop(s.shop, *storage),
        api(s, accounts, rows, shared, shop) {}

  std::unique_ptr<Storage> storage;
  PasswordHasher hasher;
  OtpDelivery delivery;
  Accounts accounts;
  Rows rows;
  SharedRows shared;
  Shop shop;
  Api api;
  HttpServer http;
};

Service::Service(ServerSettings settings)
    : settings_(std::move(settings)), parts_(std::make_unique<Parts>(settings_)) {
  httplib::Server& http = parts_->http;
  const int threads = settings_.threads;
  // cpp-httplib keeps one worker per open keep-alive connection, so the pool bounds the clients
  // served at once.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_keep_alive_max_count(100000);
  // An idle keep-alive connection holds its worker this long, and a stop waits for it.
  http.set_keep_alive_timeout(1);
  http.set_tcp_nodelay(true);
  parts_->api.Mount(http);
  if (settings_.hashMemoryKib < 19456 || settings_.hashIterations < 2)
    std::fprintf(
        stderr,
        "corvex-server: warning: password hashing below 19456 KiB / 2 passes; for tests only\n");
  ServerSettings defaults;
  if (settings_.host != "127.0.0.1" && settings_.host != "localhost" &&
      settings_.accessKey == defaults.accessKey)
    std::fprintf(
        stderr,
        "corvex-server: warning: listening beyond loopback with the development access key\n");
}

Service::~Service() = default;

bool Service::Run() {
  HttpServer& http = parts_->http;
  int port = settings_.port;
  if (port == 0)
    port = http.bind_to_any_port(settings_.host);
  else if (!http.bind_to_port(settings_.host, port))
    port = -1;
  if (port < 0) {
    std::fprintf(stderr, "corvex-server: cannot listen on %s:%d\n", settings_.host.c_str(),
                 settings_.port);
    return false;
  }
  http.WidenBacklog();
  std::printf("corvex-server: listening on %s:%d\n", settings_.host.c_str(), port);
  std::fflush(stdout);
  return http.listen_after_bind();
}

void Service::Stop() {
  parts_->http.stop();
}

}  // namespace server
