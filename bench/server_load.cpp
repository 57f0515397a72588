// corvex-server under load, on loopback. The server runs pinned to cores 0 and 1 (taskset -c 0,1)
// and the clients (keep-alive, one thread each) on cores 2 and 3, so neither steals the other's
// time:
// - row reads and whole-row updates with 64 clients (rate, p50/p99, server memory, the size of
//   the write-ahead log at the end); the same reads against a bare HTTP server of the server's
//   library on the server's cores, and the ratio of the two read rates (the median over turns of
//   one right after the other); the same updates in a bare SQLite loop in this process with the
//   server's own statements and connection settings, one per transaction and 32 per transaction,
//   and the ratio of the server's update rate to each;
// - whole-row updates at each durability ("full", the default, and "normal") with 8, 64 and 256
//   clients, beside the bare SQLite loop at the same durability;
// - row reads with 64 clients on 100,000 accounts, each request on another account (rate and
//   p50/p99);
// - memory at 1,000 and 100,000 accounts with 8, 64 and 256 clients (reads and updates mixed,
//   each request on another account), and how many clients got no answer at all;
// - match results with 64 clients at both durabilities: each client's staked tickets are taken
//   first, then the result calls are timed alone (rate, p50/p99), on a server run in this process
//   so that its
//   verifier is a stand-in that answers at once (the replay's own cost is bench_verify's), its
//   threads on cores 0 and 1 as the server's are, and its rate beside the whole-row updates';
// - the read and update loads through haproxy (scripts/cluster) against 1 and 3 instances on
//   PostgreSQL and 1 instance on SQLite, each part on cores of its own when the machine has
//   enough (see ClusterCores), three instances' reads in short turns with one instance's; on
//   PostgreSQL beside a bare libpq loop running the same statements against the same database,
//   and the ratio of the two rates.
// CORVEX_SERVER_BIN in the environment runs another server binary (to compare builds).

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "BareHttpServer.h"
#include "platform/net/ServerProcess.h"
#include "records/ApiRoutes.h"
#include "server/Service.h"
#include "server/base/Secrets.h"
#include "server/books/Ledger.h"
#include "server/books/MatchVerifier.h"
#include "server/books/RecordTable.h"
#include "server/books/Rows.h"
#include "server/storage/PgDb.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteCheckpointer.h"
#include "server/storage/SqliteDb.h"
#include "server/storage/Storage.h"
#include "server/storage/Transaction.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kSeconds = 5;
constexpr double kMemorySeconds = 3;
const std::vector<std::string> kServerCores = {"taskset", "-c", "0,1"};
const httplib::Headers kCredentials = {{"X-Corvex-App", "CRVX"},
                                       {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
                                       {"X-Corvex-Secret", "devsecret0123456"}};

std::string ServerBinary() {
  const char* env = std::getenv("CORVEX_SERVER_BIN");
  return env ? env : CORVEX_SERVER_BIN;
}

fs::path BenchDir() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("corvex-bench-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

long StatusKib(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// The server's process and its children (the cluster's instances, PostgreSQL, haproxy).
double TreeRssMib(pid_t root) {
  long kib = StatusKib(root, "VmRSS");
  for (const auto& entry : fs::directory_iterator("/proc")) {
    pid_t pid = std::atoi(entry.path().filename().c_str());
    if (pid <= 0) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    pid_t parent = 0;
    char state = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == root)
      kib += static_cast<long>(TreeRssMib(pid) * 1024);
  }
  return kib / 1024.0;
}

void PinToCores(const std::vector<int>& cores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c : cores) CPU_SET(c, &set);
  sched_setaffinity(0, sizeof set, &set);
}

void PinTo(int first, int last) {
  std::vector<int> cores;
  for (int c = first; c <= last; ++c) cores.push_back(c);
  PinToCores(cores);
}

std::string TokenOf(int account) {
  return "bench-token-" + std::to_string(account);
}

// Accounts with their rows and a live session each, written straight into the database (the
// production password hash would take minutes for 100,000 registrations).
void Seed(const std::string& db, int accounts) {
  auto storage = server::Storage::Open(db, server::Durability::Normal);
  storage->Write([&](server::Db& d) {
    for (int i = 0; i < accounts; ++i) {
      std::string name = "09" + std::to_string(100000000 + i);
      server::Stmt u = d.Query(
          "INSERT INTO users (username, password, regdate, logdate) VALUES (?, 'x', '', '') "
          "RETURNING id");
      u.Bind(1, name).Step();
      int64_t id = u.Int(0);
      for (const char* sql : {"INSERT INTO player (user_id, name) VALUES (?, ?)",
                              "INSERT INTO purchase (user_id, user_name) VALUES (?, ?)",
                              "INSERT INTO withdraw (user_id, user_name) VALUES (?, ?)"})
        d.Query(sql).Bind(1, id).Bind(2, name).Run();
      d.Query("INSERT INTO sessionid (user_id) VALUES (?)").Bind(1, id).Run();
      std::string token = TokenOf(i);
      unsigned char hash[crypto_generichash_BYTES];
      crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()),
                         token.size(), nullptr, 0);
      // Signed in just now, as a login leaves a session.
      d.Query("INSERT INTO sessions (token_hash, user_id, created, last_used) VALUES (?, ?, '', ?)")
          .BindBlob(1, hash, sizeof hash)
          .Bind(2, id)
          .Bind(3, static_cast<int64_t>(std::time(nullptr)))
          .Run();
    }
  });
}

json PlayerRecord(int n) {
  return {{"api", "player/data/"},
          {"record",
           {{"name", "09121000000"},
            // The server keeps its own money fields whatever a write carries.
            {"gold", n % 1000},
            {"diamond", 1},
            {"tower", "10-1,0,1/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0"},
            {"dunk", "0,0,0"},
            {"Stack", "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0"},
            {"Game", "0,0,0"},
            {"inGame", "DunkG-inGame-10-2024-01-01 10:00:00"},
            {"totalGloos", -n},
            // The app's own counter changes with every write, so that each one is stored.
            {"gameup", n},
            {"dmodel", "bench"}}}};
}

const std::string kReadBody = json{{"api", "player/data/"}, {"filter", json::object()}}.dump();

bool Read(httplib::Client& http, const std::string& token) {
  httplib::Headers h = kCredentials;
  h.emplace("Authorization", "Bearer " + token);
  auto r = http.Post("/v1/rows/one", h, kReadBody, "application/json");
  return r && r->status == 200;
}

bool Update(httplib::Client& http, const std::string& token, int n) {
  httplib::Headers h = kCredentials;
  h.emplace("Authorization", "Bearer " + token);
  auto r = http.Put("/v1/rows", h, PlayerRecord(n).dump(), "application/json");
  return r && r->status == records::api::kRowsUpdate.success;
}

struct Figures {
  double perSecond = 0, p50 = 0, p99 = 0;
  long failures = 0;
  int unanswered = 0;  // clients that got not one answer
};

// `clients` threads each send(http, client, n, start) in a loop for `seconds`; each call is timed
// from `start`, which a sender may move past work it does not want timed.
using Sender = std::function<bool(httplib::Client&, int client, int n, Clock::time_point& start)>;
Figures Drive(int port, int clients, double seconds, const Sender& send) {
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  std::vector<int> answered(static_cast<size_t>(clients), 0);
  std::atomic<long> failures{0};
  std::atomic<bool> go{false};
  auto end = Clock::now() + std::chrono::hours(1);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_read_timeout(std::chrono::seconds(3));
      while (!go) std::this_thread::yield();
      for (int n = 0;; ++n) {
        auto start = Clock::now();
        if (start >= end) break;
        if (send(http, c, n, start))
          ++answered[static_cast<size_t>(c)];
        else
          ++failures;
        latencies[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  end = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  go = true;
  for (std::thread& t : threads) t.join();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures f;
  f.perSecond = static_cast<double>(all.size() - static_cast<size_t>(failures)) / seconds;
  f.p50 = all.empty() ? 0 : all[all.size() / 2];
  f.p99 = all.empty() ? 0 : all[all.size() * 99 / 100];
  f.failures = failures;
  f.unanswered = static_cast<int>(std::count(answered.begin(), answered.end(), 0));
  return f;
}

void Report(benchmark::State& state, const Figures& f, double seconds) {
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["per_second"] = f.perSecond;
  state.counters["p50_ms"] = f.p50;
  state.counters["p99_ms"] = f.p99;
  state.counters["failures"] = static_cast<double>(f.failures);
  state.counters["clients_unanswered"] = f.unanswered;
}

const char* NameOf(server::Durability d) {
  return d == server::Durability::Full ? "full" : "normal";
}

// One server on a seeded SQLite file, pinned to cores 0 and 1.
struct SqliteServer {
  /// `use` names its database file, so that each benchmark seeds its own; `durability`, when
  /// given, is set in a settings file (else the server's default holds).
  SqliteServer(int accounts, const std::string& use,
               std::optional<server::Durability> durability = std::nullopt) {
    db = (BenchDir() / (use + "-" + std::to_string(accounts) + ".db")).string();
    Seed(db, accounts);
    std::vector<std::string> args = {"--db", db, "--listen", "127.0.0.1:0"};
    if (durability) {
      std::string config = db + ".toml";
      std::ofstream(config) << "server_durability = \"" << NameOf(*durability) << "\"\n";
      args.insert(args.begin(), {"--config", config});
    }
    if (!process.Start(ServerBinary(), args, kServerCores)) std::abort();
  }
  double WalMib() const {
    std::error_code ec;
    auto size = fs::file_size(db + "-wal", ec);
    return ec ? 0 : static_cast<double>(size) / (1 << 20);
  }
  std::string db;
  platform::ServerProcess process;
};

constexpr int kClients = 64;
double serverUpdatesPerSecond = 0;

SqliteServer& Main() {
  static SqliteServer server(kClients, "main");
  return server;
}

void BM_ServerRowReads(benchmark::State& state) {
  SqliteServer& s = Main();
  Figures f =
      Drive(s.process.port(), kClients, kSeconds,
            [](httplib::Client& http, int c, int, auto&) { return Read(http, TokenOf(c)); });
  Report(state, f, kSeconds);
  state.counters["server_rss_mib"] = StatusKib(s.process.pid(), "VmRSS") / 1024.0;
}

// Two loads in short turns, one right after the other, so that a shift in the machine's other
// load between two long runs does not show as a difference between the two: each load's median
// turn, and the median, lowest and highest of the turns' ratios of the first's rate over the
// second's.
constexpr double kTurnSeconds = 2;
struct TurnRatio {
  Figures first, second;
  double ratio = 0, lowest = 0, highest = 0;
};
TurnRatio TakeTurns(const std::function<Figures(double seconds)>& first,
                    const std::function<Figures(double seconds)>& second) {
  constexpr int kTurns = 5;
  std::vector<Figures> firsts, seconds;
  std::vector<double> ratios;
  for (int turn = 0; turn < kTurns; ++turn) {
    firsts.push_back(first(kTurnSeconds));
    seconds.push_back(second(kTurnSeconds));
    if (seconds.back().perSecond > 0)
      ratios.push_back(firsts.back().perSecond / seconds.back().perSecond);
  }
  auto byRate = [](const Figures& a, const Figures& b) { return a.perSecond < b.perSecond; };
  std::sort(firsts.begin(), firsts.end(), byRate);
  std::sort(seconds.begin(), seconds.end(), byRate);
  std::sort(ratios.begin(), ratios.end());
  TurnRatio t{firsts[kTurns / 2], seconds[kTurns / 2]};
  if (!ratios.empty()) {
    t.ratio = ratios[ratios.size() / 2];
    t.lowest = ratios.front();
    t.highest = ratios.back();
  }
  return t;
}

// The same reads against a bare HTTP server of the server's library on the server's cores,
// answering every request with the row the server sends: the ceiling of the read rate, in turns
// with the server's own reads.
void BM_BareHttpReads(benchmark::State& state) {
  SqliteServer& s = Main();
  httplib::Client http("127.0.0.1", s.process.port());
  httplib::Headers h = kCredentials;
  h.emplace("Authorization", "Bearer " + TokenOf(0));
  auto row = http.Post("/v1/rows/one", h, kReadBody, "application/json");
  if (!row || row->status != 200) std::abort();
  bench::BareHttpServer bare(row->body, {0, 1});
  auto reads = [](httplib::Client& c, int client, int, auto&) { return Read(c, TokenOf(client)); };
  const TurnRatio t =
      TakeTurns([&](double seconds) { return Drive(s.process.port(), kClients, seconds, reads); },
                [&](double seconds) { return Drive(bare.port(), kClients, seconds, reads); });
  Report(state, t.second, kTurnSeconds);
  if (t.ratio > 0) {
    state.counters["server_to_bare_http_ratio"] = t.ratio;
    state.counters["ratio_min"] = t.lowest;
    state.counters["ratio_max"] = t.highest;
  }
}

void BM_ServerWholeRowUpdates(benchmark::State& state) {
  SqliteServer& s = Main();
  Figures f =
      Drive(s.process.port(), kClients, kSeconds,
            [](httplib::Client& http, int c, int n, auto&) { return Update(http, TokenOf(c), n); });
  Report(state, f, kSeconds);
  serverUpdatesPerSecond = f.perSecond;
  state.counters["server_rss_mib"] = StatusKib(s.process.pid(), "VmRSS") / 1024.0;
  state.counters["wal_mib_at_end"] = s.WalMib();
}

std::map<std::string, double> bareUpdateRates;  // by durability

// The server's update without HTTP, JSON parsing or threads: the writer's own connection
// settings (SqliteDb as the writer opens it, at `durability`) with its checkpointer beside it,
// the same statements (Rows::Write), and `group` updates per transaction. One update per
// transaction on one account is the ceiling of an unbatched writer; 32 per transaction on 64
// accounts in turn, as the server's 64 clients' updates come, is that of a grouping one.
void BM_BareSqliteUpdates(benchmark::State& state, server::Durability durability, int group) {
  const int accounts = group == 1 ? 1 : kClients;
  fs::path path = BenchDir() / ("bare-" + std::to_string(group) + "-" + NameOf(durability) + ".db");
  Seed(path.string(), accounts);
  server::SqliteDb db(path.string(), durability, server::SqliteRole::Writer);
  server::SqliteCheckpointer checkpointer(path.string(), durability);
  const server::RecordTable& table = *server::RecordTable::Find("player/data/");
  json record = PlayerRecord(0)["record"];
  long n = 0;
  auto start = Clock::now();
  auto end = start + std::chrono::duration<double>(kSeconds);
  while (Clock::now() < end) {
    {
      server::Transaction t(db);
      for (int i = 0; i < group; ++i, ++n) {
        record["gameup"] = n;
        server::Rows::Write(db, 1 + n % accounts, table, record);
      }
      t.Commit();
    }
    checkpointer.Committed(db.walPages());
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["per_second"] = static_cast<double>(n) / seconds;
  if (group == 1) bareUpdateRates[NameOf(durability)] = n / seconds;
  // The main server runs at the default durability, "full".
  if (serverUpdatesPerSecond > 0 && durability == server::Durability::Full)
    state.counters["server_to_bare_ratio"] = serverUpdatesPerSecond / (n / seconds);
}

// Whole-row updates at each durability with 8, 64 and 256 clients, each on its own account, and
// their rate against the bare loop at the same durability.
void BM_DurabilityUpdates(benchmark::State& state, server::Durability durability) {
  constexpr int kAccounts = 256;
  static std::map<std::string, std::unique_ptr<SqliteServer>> servers;
  auto& s = servers[NameOf(durability)];
  if (!s) s = std::make_unique<SqliteServer>(kAccounts, NameOf(durability), durability);
  const int clients = static_cast<int>(state.range(0));
  Figures f =
      Drive(s->process.port(), clients, kMemorySeconds,
            [](httplib::Client& http, int c, int n, auto&) { return Update(http, TokenOf(c), n); });
  Report(state, f, kMemorySeconds);
  const double bare = bareUpdateRates[NameOf(durability)];
  if (bare > 0) state.counters["to_bare_ratio"] = f.perSecond / bare;
  if (clients == 256) s.reset();
}

// Row reads by 64 clients on a server with 100,000 accounts, every request on another account, so
// that the reads walk through every session (and the token cache must keep up with them).
void BM_ServerRowReadsAtScale(benchmark::State& state) {
  constexpr int kAccounts = 100000;
  SqliteServer s(kAccounts, "reads");
  Figures f =
      Drive(s.process.port(), kClients, kSeconds, [](httplib::Client& http, int c, int n, auto&) {
        return Read(http, TokenOf((c + n * kClients) % kAccounts));
      });
  Report(state, f, kSeconds);
  state.counters["server_rss_mib"] = StatusKib(s.process.pid(), "VmRSS") / 1024.0;
}

// Half the clients read, half update; request n of client c is on account c + n * clients, so
// the run walks through every account.
void BM_ServerMemory(benchmark::State& state, int accounts) {
  static std::map<int, std::unique_ptr<SqliteServer>> servers;
  auto& s = servers[accounts];
  if (!s) s = std::make_unique<SqliteServer>(accounts, "memory");
  const int clients = static_cast<int>(state.range(0));
  Figures f = Drive(
      s->process.port(), clients, kMemorySeconds, [&](httplib::Client& http, int c, int n, auto&) {
        int account = (c + n * clients) % accounts;
        return c % 2 ? Update(http, TokenOf(account), n) : Read(http, TokenOf(account));
      });
  Report(state, f, kMemorySeconds);
  state.counters["server_rss_mib"] = StatusKib(s->process.pid(), "VmRSS") / 1024.0;
  state.counters["server_peak_rss_mib"] = StatusKib(s->process.pid(), "VmHWM") / 1024.0;
  state.counters["wal_mib"] = s->WalMib();
  if (clients == 256) s.reset();  // the last count of this size
}

// A verifier that replays nothing: every log is a win of one second's play.
class InstantWins : public server::MatchVerifier {
 public:
  server::VerifiedMatch Verify(const replay::MatchSetup&, std::string_view) override {
    return {server::VerifiedMatch::Kind::Win, 10, 1, ""};
  }
};

struct IssuedTicket {
  int64_t match;
  std::string secret;
};

// A staked ticket for the client's account; nothing when the server refuses it.
std::optional<IssuedTicket> TakeTicket(httplib::Client& http, int client, const std::string& key) {
  httplib::Headers h = kCredentials;
  h.emplace("Authorization", "Bearer " + TokenOf(client));
  const json body = {{"key", key}, {"game", "dunk"}, {"mode", "staked"}, {"stake", 10}};
  auto t = http.Post(records::api::kMatches.path, h, body.dump(), "application/json");
  if (!t || t->status != records::api::kMatches.success) return std::nullopt;
  const json issued = json::parse(t->body);
  return IssuedTicket{issued["match"].get<int64_t>(), issued["ticket"].get<std::string>()};
}

// The result call under 64 clients: each client's tickets are taken before the clock starts (as
// the app takes one a match's length before its result), then every client sends results, each
// timed alone (a client that runs out takes another ticket outside its timing). The books'
// ticket lookup, the verifier's call and the prize's booking, on SQLite at the given durability,
// with the server's threads on cores 0 and 1.
void BM_ServerMatchResults(benchmark::State& state, server::Durability durability) {
  constexpr int kTicketsPerClient = 80;
  const std::string db =
      (BenchDir() / (std::string("matches-") + NameOf(durability) + ".db")).string();
  Seed(db, kClients);
  {
    auto storage = server::Storage::Open(db, durability);
    storage->Write([](server::Db& d) { d.Exec("UPDATE player SET gold = 1000000000"); });
  }
  InstantWins verifier;
  server::ServerSettings settings;
  settings.db = db;
  settings.port = 0;
  settings.durability = durability;
  std::unique_ptr<server::Service> service;
  std::atomic<int> port{0};
  std::thread serving([&] {
    PinTo(0, 1);  // the service's threads are made here and keep these cores
    service = std::make_unique<server::Service>(settings, verifier);
    port = service->Listen();
    service->Serve();
  });
  while (port == 0) std::this_thread::yield();
  if (port < 0) std::abort();
  std::vector<std::vector<IssuedTicket>> tickets(kClients);
  {
    std::vector<std::thread> takers;
    for (int c = 0; c < kClients; ++c)
      takers.emplace_back([&, c] {
        httplib::Client http("127.0.0.1", port);
        for (int i = 0; i < kTicketsPerClient; ++i)
          if (auto t = TakeTicket(http, c, "pre-" + std::to_string(i)))
            tickets[static_cast<size_t>(c)].push_back(*t);
      });
    for (auto& t : takers) t.join();
  }
  Figures f = Drive(port, kClients, kSeconds,
                    [&](httplib::Client& http, int c, int n, Clock::time_point& start) {
                      auto& mine = tickets[static_cast<size_t>(c)];
                      std::optional<IssuedTicket> t;
                      if (!mine.empty()) {
                        t = mine.back();
                        mine.pop_back();
                      } else {
                        t = TakeTicket(http, c, "run-" + std::to_string(n));
                      }
                      if (!t) return false;
                      httplib::Headers h = kCredentials;
                      h.emplace("X-Corvex-Ticket", t->secret);
                      const json result = {{"key", "r"}, {"log", "AAAA"}};
                      start = Clock::now();
                      auto a = http.Post(records::api::MatchResultPath(t->match).c_str(), h,
                                         result.dump(), "application/json");
                      return a && a->status == records::api::kMatchResultSuccess;
                    });
  Report(state, f, kSeconds);
  // Beside the plainest write the server makes: one whole-row update (measured above).
  if (serverUpdatesPerSecond > 0)
    state.counters["to_row_update_ratio"] = f.perSecond / serverUpdatesPerSecond;
  service->Stop();
  serving.join();
}

// Where the cluster's parts run, chosen among the cores this process may run on (as nproc
// counts them). With 15 or more every part has cores of its own: the clients 4, PostgreSQL 5
// (each of the instances' reads is two round trips to it, and a round trip waits for a core),
// the balancer 3 (haproxy in http mode costs about what an instance does per request), then one
// for each instance, instance 1 on the same core in every shape so that 1 and 3 instances differ
// only in the instances. With 4 to 14 the instances keep a core each and the other parts share
// the rest; with fewer, every part shares every core.
struct ClusterCores {
  std::vector<int> clients, postgres, balancer;
  std::vector<std::vector<int>> instances;  // one list for each of the most instances a shape has
  /// Which parts share which cores; empty when every part has cores of its own.
  std::string shared;
};

constexpr int kMostInstances = 3;

std::string ListOf(const std::vector<int>& cores) {
  std::string list;
  for (int c : cores) list += (list.empty() ? "" : ",") + std::to_string(c);
  return list;
}

ClusterCores CoresForCluster() {
  cpu_set_t set;
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) cores.push_back(c);
  if (cores.empty()) cores.push_back(0);
  constexpr size_t kClientCores = 4, kPostgresCores = 5, kBalancerCores = 3, kEach = 1;
  constexpr size_t kInstanceCores = kMostInstances * kEach;
  size_t next = 0;
  auto take = [&](size_t n) {
    std::vector<int> part(cores.begin() + static_cast<long>(next),
                          cores.begin() + static_cast<long>(next + n));
    next += n;
    return part;
  };
  ClusterCores c;
  if (cores.size() >= kClientCores + kPostgresCores + kBalancerCores + kInstanceCores) {
    c.clients = take(kClientCores);
    c.postgres = take(kPostgresCores);
    c.balancer = take(kBalancerCores);
  } else if (cores.size() > kInstanceCores) {
    c.clients = c.postgres = c.balancer = take(cores.size() - kInstanceCores);
    c.shared = "clients, PostgreSQL and balancer share cores " + ListOf(c.clients);
  } else {
    c.clients = c.postgres = c.balancer = cores;
    c.instances.assign(kMostInstances, cores);
    c.shared = "clients, PostgreSQL, balancer and instances share cores " + ListOf(cores);
    return c;
  }
  for (int i = 0; i < kMostInstances; ++i) c.instances.push_back(take(kEach));
  return c;
}

const ClusterCores& Cores() {
  static const ClusterCores cores = [] {
    ClusterCores c = CoresForCluster();
    if (!c.shared.empty())
      std::fprintf(stderr,
                   "server_load: too few cores for the cluster's parts to have cores of their "
                   "own (15): %s\n",
                   c.shared.c_str());
    return c;
  }();
  return cores;
}

// The cores of the first `instances` instances, each once.
std::vector<int> InstancesCores(int instances) {
  std::vector<int> all;
  for (int i = 0; i < instances; ++i)
    for (int c : Cores().instances[static_cast<size_t>(i)])
      if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
  return all;
}

// scripts/cluster with its arguments in a folder of its own, its parts on their cores, with 64
// registered accounts.
struct Cluster {
  Cluster(const std::string& name, const std::vector<std::string>& args, int instances) {
    const ClusterCores& cores = Cores();
    std::string instanceCores;
    for (int i = 0; i < instances; ++i)
      instanceCores += (i ? " " : "") + ListOf(cores.instances[static_cast<size_t>(i)]);
    setenv("CORVEX_CLUSTER_PG_CORES", ListOf(cores.postgres).c_str(), 1);
    setenv("CORVEX_CLUSTER_BALANCER_CORES", ListOf(cores.balancer).c_str(), 1);
    setenv("CORVEX_CLUSTER_INSTANCE_CORES", instanceCores.c_str(), 1);
    dir = BenchDir() / ("cluster-" + name);
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--dir", dir.string()});
    if (!process.Start(std::string(CORVEX_SOURCE_DIR) + "/scripts/cluster", all, {}, 120))
      std::abort();
    httplib::Client http("127.0.0.1", process.port());
    for (int i = 0; i < kClients; ++i) {
      json account = {{"username", "0912" + std::to_string(1000000 + i)},
                      {"password", "bench-password"}};
      http.Post("/v1/accounts/register", kCredentials, account.dump(), "application/json");
      auto r = http.Post("/v1/accounts/login", kCredentials, account.dump(), "application/json");
      if (!r || r->status != 200) std::abort();
      tokens.push_back(json::parse(r->body)["token"]);
    }
  }
  /// The cluster's PostgreSQL database, for the bare loop ("" on SQLite).
  std::string PostgresUrl() const {
    std::ifstream port(dir / "postgresql.port");
    std::string p;
    if (!(port >> p)) return "";
    setenv("PGPASSFILE", (dir / "pgpass").c_str(), 1);
    return "postgresql://corvex@127.0.0.1:" + p + "/corvex";
  }
  /// The read or update load of 64 clients, one account each, through the balancer.
  Figures Load(bool updates, double seconds) const {
    return Drive(process.port(), kClients, seconds,
                 [&](httplib::Client& http, int c, int n, auto&) {
                   const std::string& token = tokens[static_cast<size_t>(c)];
                   return updates ? Update(http, token, n) : Read(http, token);
                 });
  }
  fs::path dir;
  platform::ServerProcess process;
  std::vector<std::string> tokens;
};

// The statements of the server's read and whole-row update on PostgreSQL, without HTTP, JSON
// parsing of requests, the pool or the pipeline: a bare libpq loop per connection (the server's
// thin PgDb wrapper, one round trip per statement), each connection on one of the accounts, on
// the given cores. A read checks the session, then reads the row; an update checks the session,
// writes the row and reads its money fields back inside one READ COMMITTED transaction, as the
// server's update does.
double BareLibpq(const std::string& url, const std::vector<std::string>& tokens, int connections,
                 const std::vector<int>& cores, bool updates) {
  const server::RecordTable& table = *server::RecordTable::Find("player/data/");
  std::atomic<long> done{0};
  std::atomic<bool> go{false}, stop{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      PinToCores(cores);
      server::PgDb db(url);
      const server::SecretDigest hash =
          server::HashSecret(tokens[static_cast<size_t>(c) % tokens.size()]);
      json record = PlayerRecord(0)["record"];
      while (!go) std::this_thread::yield();
      for (long n = 0; !stop; ++n) {
        if (updates) db.Exec("BEGIN ISOLATION LEVEL READ COMMITTED");
        server::Stmt session = db.Query("SELECT user_id FROM sessions WHERE token_hash = ?");
        session.BindBlob(1, hash.data(), hash.size());
        if (!session.Step()) std::abort();
        const int64_t user = session.Int(0);
        if (updates) {
          record["gold"] = n;
          server::Rows::Write(db, user, table, record);
          server::Ledger::MoneyOf(db, user);
          db.Exec("COMMIT");
        } else {
          server::Stmt row = db.Query(table.selectByKey);
          row.Bind(1, user);
          if (!row.Step()) std::abort();
          std::string out;
          table.AppendJson(row, out);
        }
        ++done;
      }
    });
  // Connected before the clock starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long before = done;
  go = true;
  auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  const double rate = static_cast<double>(done - before) /
                      std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  for (std::thread& t : threads) t.join();
  return rate;
}

struct Shape {
  std::string name;
  std::vector<std::string> args;
  int instances;
};
const std::vector<Shape> kShapes = {{"sqlite_1", {"--sqlite"}, 1},
                                    {"postgres_1", {"--instances", "1"}, 1},
                                    {"postgres_3", {"--instances", "3"}, 3}};

// Each shape's cluster, started when a benchmark first needs it and kept to the end (three
// instances' reads take turns with one instance's).
std::map<std::string, std::unique_ptr<Cluster>> clusters;

Cluster& ClusterOf(const Shape& shape) {
  auto& cluster = clusters[shape.name];
  if (!cluster) cluster = std::make_unique<Cluster>(shape.name, shape.args, shape.instances);
  return *cluster;
}

std::map<std::string, double> balancedRates;

// The read or update load through the balancer; on PostgreSQL beside the bare libpq loop with
// the same statements, as many connections as the instances' pools and on the instances' cores
// (for updates with three instances that loop is PostgreSQL's own ceiling here). Three
// instances' reads take short turns with one instance's, one right after the other, and their
// ratio is the median of the turns'.
void BM_Balanced(benchmark::State& state, const Shape& shape, bool updates) {
  Cluster& cluster = ClusterOf(shape);
  const ClusterCores& cores = Cores();
  PinToCores(cores.clients);
  const bool turns = shape.instances > 1 && !updates;
  Figures f;
  if (turns) {
    const Cluster& one = ClusterOf(kShapes[1]);
    const TurnRatio t = TakeTurns([&](double s) { return cluster.Load(updates, s); },
                                  [&](double s) { return one.Load(updates, s); });
    f = t.first;
    Report(state, f, kTurnSeconds);
    state.counters["one_instance_per_second"] = t.second.perSecond;
    state.counters["to_1_instance_ratio"] = t.ratio;
    state.counters["ratio_min"] = t.lowest;
    state.counters["ratio_max"] = t.highest;
  } else {
    f = cluster.Load(updates, kSeconds);
    Report(state, f, kSeconds);
  }
  state.counters["cluster_rss_mib"] = TreeRssMib(cluster.process.pid());
  state.SetLabel(cores.shared.empty() ? "own cores" : cores.shared);
  const std::string url = cluster.PostgresUrl();
  if (!url.empty()) {
    // The pool of each instance holds one connection per core, 4 to 16.
    const int pool = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 4u, 16u));
    const double bare = BareLibpq(url, cluster.tokens, pool * shape.instances,
                                  InstancesCores(shape.instances), updates);
    state.counters["bare_libpq_per_second"] = bare;
    if (bare > 0) state.counters["to_bare_libpq_ratio"] = f.perSecond / bare;
  }
  PinTo(2, 3);
  std::string kind = updates ? "updates" : "reads";
  balancedRates[shape.name + "/" + kind] = f.perSecond;
  double sqlite = balancedRates["sqlite_1/" + kind];
  if (sqlite > 0 && shape.name != "sqlite_1")
    state.counters["to_sqlite_ratio"] = f.perSecond / sqlite;
  double one = balancedRates["postgres_1/" + kind];
  if (one > 0 && shape.name == "postgres_3" && !turns)
    state.counters["to_1_instance_ratio"] = f.perSecond / one;
}

}  // namespace

int main(int argc, char** argv) {
  if (sodium_init() < 0) return 1;
  Cores();  // counted before this thread is pinned
  PinTo(2, 3);
  auto once = [](benchmark::internal::Benchmark* b) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  };
  once(benchmark::RegisterBenchmark("ServerRowReads/clients:64", BM_ServerRowReads));
  once(benchmark::RegisterBenchmark("BareHttpReads/clients:64", BM_BareHttpReads));
  once(benchmark::RegisterBenchmark("ServerWholeRowUpdates/clients:64", BM_ServerWholeRowUpdates));
  for (auto d : {server::Durability::Full, server::Durability::Normal})
    once(benchmark::RegisterBenchmark(
        (std::string("BareSqliteUpdates/durability:") + NameOf(d)).c_str(), BM_BareSqliteUpdates, d,
        1));
  once(benchmark::RegisterBenchmark("BareSqliteUpdates/durability:full/group:32",
                                    BM_BareSqliteUpdates, server::Durability::Full, 32));
  for (auto d : {server::Durability::Full, server::Durability::Normal})
    once(benchmark::RegisterBenchmark(
             (std::string("DurabilityUpdates/durability:") + NameOf(d)).c_str(),
             BM_DurabilityUpdates, d)
             ->ArgName("clients")
             ->Arg(8)
             ->Arg(64)
             ->Arg(256));
  for (auto d : {server::Durability::Full, server::Durability::Normal})
    once(benchmark::RegisterBenchmark(
        (std::string("ServerMatchResults/clients:64/durability:") + NameOf(d)).c_str(),
        BM_ServerMatchResults, d));
  once(benchmark::RegisterBenchmark("ServerRowReads/accounts:100000/clients:64",
                                    BM_ServerRowReadsAtScale));
  for (int accounts : {1000, 100000})
    once(benchmark::RegisterBenchmark(("ServerMemory/accounts:" + std::to_string(accounts)).c_str(),
                                      BM_ServerMemory, accounts)
             ->ArgName("clients")
             ->Arg(8)
             ->Arg(64)
             ->Arg(256));
  for (const Shape& shape : kShapes)
    for (bool updates : {false, true})
      once(benchmark::RegisterBenchmark(
          ("Balanced/" + shape.name + (updates ? "/updates" : "/reads")).c_str(), BM_Balanced,
          shape, updates));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  clusters.clear();
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
