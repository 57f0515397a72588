// corvex-server under load: 64 concurrent keep-alive clients on loopback against a server pinned
// to two cores (taskset -c 0,1), the clients on the other cores. Reports row reads and whole-row
// updates per second with p50/p99 latency and the server's memory, then the same single-row
// update transactions in a bare SQLite loop (same schema, WAL, same synchronous setting) in this
// process, and the ratio of the server's update rate to it; and the same row reads against a
// bare HTTP server of the same library on the same two cores, with the ratio of the server's read
// rate to it.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "BareHttpServer.h"
#include "platform/ServerProcess.h"
#include "server/RecordTable.h"
#include "server/Schema.h"
#include "server/Transaction.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr double kSeconds = 5;
const httplib::Headers kCredentials = {{"X-Corvex-App", "CRVX"},
                                       {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
                                       {"X-Corvex-Secret", "devsecret0123456"}};

struct Load {
  std::filesystem::path dir;
  platform::ServerProcess server;
  std::vector<std::string> tokens;
  double updatesPerSecond = 0;
  double readsPerSecond = 0;
};

long StatusKib(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// The clients run on every core but the server's two.
void PinClientsAwayFromServer() {
  cpu_set_t set;
  CPU_ZERO(&set);
  long cores = sysconf(_SC_NPROCESSORS_ONLN);
  for (long c = 2; c < cores; ++c) CPU_SET(c, &set);
  if (cores > 2) sched_setaffinity(0, sizeof set, &set);
}

Load* started = nullptr;

Load& Shared() {
  static Load* load = [] {
    auto* l = new Load;
    PinClientsAwayFromServer();
    l->dir = std::filesystem::temp_directory_path() / ("corvex-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(l->dir);
    if (!l->server.Start(CORVEX_SERVER_BIN,
                         {"--db", (l->dir / "bench.db").string(), "--listen", "127.0.0.1:0"},
                         {"taskset", "-c", "0,1"}))
      std::abort();
    httplib::Client http("127.0.0.1", l->server.port());
    for (int i = 0; i < kClients; ++i) {
      json account = {{"username", "0912" + std::to_string(1000000 + i)},
                      {"password", "bench-password"}};
      http.Post("/v1/accounts/register", kCredentials, account.dump(), "application/json");
      auto r = http.Post("/v1/accounts/login", kCredentials, account.dump(), "application/json");
      if (!r || r->status != 200) std::abort();
      l->tokens.push_back(json::parse(r->body)["token"]);
    }
    return started = l;
  }();
  return *load;
}

// Runs kClients threads, each sending its request in a loop for kSeconds; reports the rate and
// latency percentiles.
template <class Send>
void RunClients(benchmark::State& state, Send send, int port = 0) {
  Load& load = Shared();
  if (port == 0) port = load.server.port();
  std::vector<std::vector<double>> latencies(kClients);
  std::atomic<long> failures{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  Clock::time_point end;
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c)
    threads.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      httplib::Headers headers = kCredentials;
      headers.emplace("Authorization", "Bearer " + load.tokens[static_cast<size_t>(c)]);
      send(http, headers, c);  // opens the connection before the clock starts
      ++ready;
      while (!go) std::this_thread::yield();
      for (int n = 0;; ++n) {
        auto start = Clock::now();
        if (start >= end) break;
        if (!send(http, headers, n)) ++failures;
        latencies[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  while (ready < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  end = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSeconds));
  go = true;
  for (std::thread& t : threads) t.join();
  const double seconds = kSeconds;
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["per_second"] = static_cast<double>(all.size()) / seconds;
  state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2];
  state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
  state.counters["failures"] = static_cast<double>(failures);
  state.counters["server_rss_mib"] = StatusKib(load.server.pid(), "VmRSS") / 1024.0;
  state.counters["server_peak_rss_mib"] = StatusKib(load.server.pid(), "VmHWM") / 1024.0;
}

const std::string& RowReadBody() {
  static const std::string body = json{{"api", "player/data/"}, {"filter", json::object()}}.dump();
  return body;
}

bool ReadRow(httplib::Client& http, const httplib::Headers& h, std::string* answer = nullptr) {
  auto r = http.Post("/v1/rows/one", h, RowReadBody(), "application/json");
  if (r && answer) *answer = r->body;
  return r && r->status == 200;
}

void BM_ServerRowReads(benchmark::State& state) {
  RunClients(state, [](httplib::Client& http, const httplib::Headers& h, int) {
    return ReadRow(http, h);
  });
  Shared().readsPerSecond = state.counters["per_second"];
}

// The same reads against a bare HTTP server of the server's library, on the server's cores.
void BM_BareHttpReads(benchmark::State& state) {
  Load& load = Shared();
  httplib::Client http("127.0.0.1", load.server.port());
  httplib::Headers headers = kCredentials;
  headers.emplace("Authorization", "Bearer " + load.tokens[0]);
  std::string answer;
  if (!ReadRow(http, headers, &answer)) std::abort();
  bench::BareHttpServer bare(answer, {0, 1});
  RunClients(
      state, [](httplib::Client& http, const httplib::Headers& h, int) { return ReadRow(http, h); },
      bare.port());
  double bare_rate = state.counters["per_second"];
  if (bare_rate > 0)
    state.counters["server_to_bare_http_ratio"] = Shared().readsPerSecond / bare_rate;
}

json PlayerRecord(int n) {
  return {{"api", "player/data/"},
          {"record",
           {{"name", "09121000000"},
            {"gold", n},
            {"diamond", 1},
            {"tower", "10-1,0,1/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0"},
            {"dunk", "0,0,0"},
            {"Stack", "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0"},
            {"Game", "0,0,0"},
            {"inGame", "DunkG-inGame-10-2024-01-01 10:00:00"},
            {"totalGloos", -n},
            {"gameup", 1},
            {"dmodel", "bench"}}}};
}

void BM_ServerWholeRowUpdates(benchmark::State& state) {
  RunClients(state, [](httplib::Client& http, const httplib::Headers& h, int n) {
    auto r = http.Put("/v1/rows", h, PlayerRecord(n).dump(), "application/json");
    return r && r->status == 204;
  });
  Shared().updatesPerSecond = state.counters["per_second"];
}

// The same transactions without HTTP, JSON or threads: one connection, one upsert per transaction
// (WAL, synchronous=NORMAL, SQLite's own checkpoints).
void BM_BareSqliteUpdates(benchmark::State& state) {
  Load& load = Shared();
  std::filesystem::path db = load.dir / "bare.db";
  server::Db d(db.string(), server::Durability::Normal);
  server::Schema::Migrate(d);
  d.Exec(
      "INSERT INTO users (id, username, password, regdate, logdate) VALUES (1, 'u', 'x', '', '')");
  const server::RecordTable& table = *server::RecordTable::Find("player/data/");
  long n = 0;
  auto start = Clock::now();
  auto end = start + std::chrono::duration<double>(kSeconds);
  while (Clock::now() < end) {
    json record = PlayerRecord(static_cast<int>(n))["record"];
    {
      server::Transaction t(d);
      server::Stmt q = d.Query(table.upsert);
      q.Bind(1, int64_t{1});
      for (size_t i = 2; i < table.fields.size(); ++i) {
        const server::Field& f = table.fields[i];
        int param = static_cast<int>(i);
        auto it = record.find(f.name);
        if (f.type == server::FieldType::Int)
          q.Bind(param, it == record.end() ? int64_t{0} : it->get<int64_t>());
        else
          q.Bind(param, it == record.end() ? std::string() : it->get<std::string>());
      }
      q.Run();
      t.Commit();
    }
    ++n;
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["per_second"] = static_cast<double>(n) / seconds;
  if (load.updatesPerSecond > 0)
    state.counters["server_to_bare_ratio"] = load.updatesPerSecond / (n / seconds);
}

BENCHMARK(BM_ServerRowReads)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BareHttpReads)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServerWholeRowUpdates)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BareSqliteUpdates)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (started) {
    started->server.Stop();
    std::filesystem::remove_all(started->dir);
  }
  return 0;
}
