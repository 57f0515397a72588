// A soak of the server and the app: runs them for a given time under a steady mixed load and
// prints how fast each resource grows, per hour. Flat is the goal, apart from the books' own rows.
//
//   build/bench/bench_soak [MINUTES]      (default 15; CORVEX_SOAK_MINUTES also sets it)
//
// - corvex-server on a fresh SQLite file, its standard error into a log file;
// - 8 clients (registered accounts) that sign in anew every 50 requests, read and write their
//   rows, put their leaderboard entry and ask for one-time codes past their limit, at about 200
//   requests a second in all;
// - the app, started again and again on one data folder (each start signs in), and one long
//   headless run of the app playing the free games to and fro.
// Every 15 s it samples the server's memory (RSS), descriptors and threads, the database with
// its -wal, the log, the outbox, the live session rows, and the long app run's memory; at the end
// it prints the least-squares slope of each per hour, beside its first and last value.

#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/ServerProcess.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const httplib::Headers kCredentials = {{"X-Corvex-App", "CRVX"},
                                       {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
                                       {"X-Corvex-Secret", "devsecret0123456"}};

std::string AppBinary() {
  return fs::path(CORVEX_SERVER_BIN).parent_path().parent_path() / "src" / "corvex";
}

long StatusKib(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return 0;
}

long Descriptors(pid_t pid) {
  std::error_code ec;
  long n = 0;
  for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
       !ec && it != fs::directory_iterator(); ++it)
    ++n;
  return n;
}

double SizeKib(const fs::path& p) {
  std::error_code ec;
  auto size = fs::file_size(p, ec);
  return ec ? 0 : static_cast<double>(size) / 1024;
}

long LiveSessions(const std::string& db) {
  sqlite3* h = nullptr;
  long n = -1;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT count(*) FROM sessions", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      n = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
  }
  sqlite3_close(h);
  return n;
}

// Runs the app once on `data` with `script`; returns its pid (waited for by the caller).
pid_t StartApp(const fs::path& data, const fs::path& script) {
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(AppBinary().c_str(), "corvex", "--data", data.c_str(), "--headless", "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void WriteAppFolder(const fs::path& data, int port) {
  fs::create_directories(data);
  std::ofstream(data / "corvex.toml") << "service_url = \"http://127.0.0.1:" << port << "\"\n";
}

struct Series {
  std::vector<double> t, v;  // hours since the start, value
  double Slope() const {
    const double n = static_cast<double>(t.size());
    if (n < 2) return 0;
    double st = 0, sv = 0, stt = 0, stv = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      st += t[i];
      sv += v[i];
      stt += t[i] * t[i];
      stv += t[i] * v[i];
    }
    const double d = n * stt - st * st;
    return d == 0 ? 0 : (n * stv - st * sv) / d;
  }
};

}  // namespace

int main(int argc, char** argv) {
  double minutes = 15;
  if (const char* env = std::getenv("CORVEX_SOAK_MINUTES")) minutes = std::atof(env);
  if (argc > 1) minutes = std::atof(argv[1]);
  if (!(minutes > 0)) {
    std::fprintf(stderr, "usage: bench_soak [MINUTES]\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("corvex-soak-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string db = (dir / "corvex.db").string(), log = (dir / "server.log").string();
  std::ofstream(dir / "server.toml") << "server_hash_memory_kib = 64\nserver_hash_iterations = 1\n";
  platform::ServerProcess server;
  if (!server.Start(
          CORVEX_SERVER_BIN,
          {"--config", (dir / "server.toml").string(), "--db", db, "--listen", "127.0.0.1:0"},
          {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>>'" + log + "'"})) {
    std::fprintf(stderr, "bench_soak: the server did not start: %s\n", server.failure().c_str());
    return 1;
  }
  const int port = server.port();
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(minutes * 60));
  std::atomic<bool> stop{false};
  std::atomic<long> requests{0}, failures{0};

  // The clients' load.
  std::vector<std::thread> clients;
  for (int c = 0; c < 8; ++c)
    clients.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      const json account = {{"username", "0912555" + std::to_string(1000 + c)},
                            {"password", "soak-password"}};
      http.Post("/v1/accounts/register", kCredentials, account.dump(), "application/json");
      std::string token;
      for (long n = 0; !stop; ++n) {
        const auto started = Clock::now();
        httplib::Headers h = kCredentials;
        h.emplace("Authorization", "Bearer " + token);
        auto send = [&]() -> httplib::Result {
          if (n % 50 == 0)
            return http.Post("/v1/accounts/login", kCredentials, account.dump(),
                             "application/json");
          if (n % 5 == 0)
            return http.Post("/v1/accounts/otp", kCredentials,
                             json{{"username", account["username"]}}.dump(), "application/json");
          if (n % 5 == 1)
            return http.Put("/v1/shared/Leaderboard/" + std::to_string(c + 1), h,
                            json{{"score", n}}.dump(), "application/json");
          return http.Post("/v1/rows/one", h,
                           json{{"api", "player/data/"}, {"filter", json::object()}}.dump(),
                           "application/json");
        };
        httplib::Result r = send();
        if (n % 50 == 0 && r && r->status == 200) token = json::parse(r->body).value("token", "");
        ++requests;
        if (!r || r->status >= 500) ++failures;
        std::this_thread::sleep_until(started + std::chrono::milliseconds(40));
      }
    });

  // The app: one long run playing the free games, and short runs started again and again.
  const fs::path longData = dir / "app-long", shortData = dir / "app-short";
  WriteAppFolder(longData, port);
  WriteAppFolder(shortData, port);
  const fs::path examples = fs::path(CORVEX_SOURCE_DIR) / "examples";
  {
    std::ofstream script(dir / "long.cvx");
    script << "frames 2\nscene Register\ntype Register/username 09125550001\n"
              "type Register/pass1 soak-pass\ntype Register/pass2 soak-pass\n"
              "click Register/Submit\nexpect-log 20 Registration done!\nwait 3\n";
    for (int i = 0; i < 20000; ++i)
      script << "load FreeDunk\nwait 4\nload FreeStack\nwait 4\nload Mainscen\nwait 2\n";
  }
  std::ofstream(dir / "visit.cvx") << "frames 2\nwait 3\nscene Mainscen\nload FreeTower\nwait 3\n";
  pid_t longApp = StartApp(longData, dir / "long.cvx");
  pid_t shortApp = StartApp(shortData, examples / "register.cvx");
  long appStarts = 1;

  std::map<std::string, Series> series;
  const auto start = Clock::now();
  auto sample = [&] {
    const double h = std::chrono::duration<double>(Clock::now() - start).count() / 3600;
    auto put = [&](const char* name, double v) {
      series[name].t.push_back(h);
      series[name].v.push_back(v);
    };
    put("server memory (MiB)", StatusKib(server.pid(), "VmRSS") / 1024.0);
    put("server descriptors", static_cast<double>(Descriptors(server.pid())));
    put("server threads", static_cast<double>(StatusKib(server.pid(), "Threads")));
    put("database + -wal (KiB)", SizeKib(db) + SizeKib(db + "-wal"));
    put("log (KiB)", SizeKib(log));
    put("outbox (KiB)", SizeKib(dir / "corvex.outbox"));
    put("session rows", static_cast<double>(LiveSessions(db)));
    if (longApp > 0) put("long app run memory (MiB)", StatusKib(longApp, "VmRSS") / 1024.0);
  };
  auto nextSample = Clock::now();
  while (Clock::now() < end) {
    if (Clock::now() >= nextSample) {
      sample();
      nextSample += std::chrono::seconds(15);
    }
    int status = 0;
    if (shortApp > 0 && waitpid(shortApp, &status, WNOHANG) == shortApp) {
      shortApp = StartApp(shortData, dir / "visit.cvx");
      ++appStarts;
    }
    if (longApp > 0 && waitpid(longApp, &status, WNOHANG) == longApp) longApp = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  sample();
  stop = true;
  for (std::thread& t : clients) t.join();
  for (pid_t p : {shortApp, longApp})
    if (p > 0) {
      kill(p, SIGTERM);
      waitpid(p, nullptr, 0);
    }
  server.Stop();

  std::printf("soak of %.1f min: %ld requests (%ld failed), %ld app starts\n", minutes,
              requests.load(), failures.load(), appStarts);
  std::printf("%-28s %12s %12s %14s\n", "resource", "first", "last", "slope per hour");
  for (const auto& [name, s] : series)
    std::printf("%-28s %12.1f %12.1f %14.1f\n", name.c_str(), s.v.front(), s.v.back(), s.Slope());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
