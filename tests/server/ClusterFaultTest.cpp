// scripts/cluster under a small steady load of bookings while its parts fail one at a time: an
// instance stalled (SIGSTOP, longer than a request's deadline, then SIGCONT), an instance killed
// (the cluster starts it again) and, on PostgreSQL, the database restarted. Every booking has a
// key of its own and is sent as the app sends it: an answer that does not say what became of it
// (no answer, 502, 503, 504) is followed by the same booking again, for a bounded time, and the
// last answer counts. Afterwards the database must hold every acknowledged booking (none lost)
// and none of those answered as failed. Meanwhile two writers count their own fields of one
// Player row up, writing the row whole with the version it was based on: no update may be lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "ApiClient.h"
#include "server/storage/Storage.h"
#include "support/AppProcess.h"
#include "support/Balancer.h"
#include "support/TempDir.h"

using namespace server_tests;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const char* const kPgBin = "/usr/lib/postgresql/15/bin";
constexpr int kWriters = 6;
// Bounds of the load: at most this many bookings per writer, and a pause between two.
constexpr int kMostPerWriter = 4000;
constexpr auto kPause = 15ms;
// How long a booking without a final answer is sent again, and how often.
constexpr auto kRepeatFor = 30s;
constexpr auto kRepeatPause = 200ms;
// The instances' request deadline (seconds) and how long an instance is held stopped: longer, so
// that whatever it was writing has run out of time when it goes on.
constexpr int kDeadlineSeconds = 3;
constexpr auto kStall = 5s;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// scripts/cluster in a folder of its own, in a process group of its own; stopped (Ctrl+C to the
// group, then SIGKILL if it lingers) when the object goes.
class ClusterRun {
 public:
  ClusterRun(const std::string& args, const fs::path& dir) : dir_(dir) {
    log_ = dir_ / "cluster.out";
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      const std::string command = "exec '" CORVEX_SOURCE_DIR "/scripts/cluster' " + args +
                                  " --dir '" + (dir_ / "cluster").string() + "' >'" +
                                  log_.string() + "' 2>&1";
      setenv("CORVEX_SERVER_BIN", CORVEX_SERVER_BIN, 1);
      execl("/bin/bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 1200 && port_ == 0; ++i) {
      std::this_thread::sleep_for(100ms);
      const std::string out = ReadAll(log_);
      const auto at = out.find("listening on 127.0.0.1:");
      if (at != std::string::npos) port_ = std::stoi(out.substr(at + 23));
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
    }
  }
  ~ClusterRun() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGINT);
    for (int i = 0; i < 300; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(100ms);
    }
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  std::string output() const { return ReadAll(log_); }
  fs::path folder() const { return dir_ / "cluster"; }
  pid_t InstancePid(int i) const {
    return std::stoi(ReadAll(folder() / ("instance" + std::to_string(i) + ".pid")));
  }

 private:
  fs::path dir_, log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Bookings sent through the balancer by several writers at once, each answer noted by key.
class BookingLoad {
 public:
  BookingLoad(int port, const std::vector<std::string>& tokens) {
    for (size_t w = 0; w < tokens.size(); ++w)
      threads_.emplace_back([this, port, w, token = tokens[w]] {
        ApiClient client(port);
        for (int n = 0; n < kMostPerWriter && !stop_; ++n) {
          const std::string key = "w" + std::to_string(w) + "-" + std::to_string(n);
          const json booking = {{"key", key}, {"kind", "ad"}, {"game", "dunk"}};
          int status = client.Post("/v1/rewards", booking, token).status;
          const auto giveUp = std::chrono::steady_clock::now() + kRepeatFor;
          bool repeated = false;
          while ((status == 0 || status == 502 || status == 503 || status == 504) &&
                 std::chrono::steady_clock::now() < giveUp) {
            repeated = true;
            std::this_thread::sleep_for(kRepeatPause);
            status = client.Post("/v1/rewards", booking, token).status;
          }
          {
            std::lock_guard<std::mutex> lock(mutex_);
            repeatedKeys_ += repeated;
            if (status == 201)
              acknowledgedKeys_.insert(key);
            else
              failed_[key] = status;
          }
          std::this_thread::sleep_for(kPause);
        }
      });
  }
  void Stop() {
    stop_ = true;
    for (auto& t : threads_) t.join();
    threads_.clear();
  }
  ~BookingLoad() { Stop(); }

  std::set<std::string> acknowledgedKeys_;
  int repeatedKeys_ = 0;               // bookings sent more than once
  std::map<std::string, int> failed_;  // key -> the status it was answered (0: no answer)

 private:
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

// An answer that does not say what became of a request.
bool WithoutOutcome(int status) {
  return status == 0 || status == 502 || status == 503 || status == 504;
}

// Two writers of one Player row through the balancer, each counting its own field up the way
// the app writes a row: whole, with the version it read (If-Match). A 412 hands back the row as
// it stands, and shows whether an earlier try whose answer was lost went in; an answer without
// an outcome is followed by the same write again, for a bounded time.
class RowBumps {
 public:
  static constexpr const char* kFields[] = {"tower", "dunk"};

  RowBumps(int port, const std::string& token) {
    for (size_t w = 0; w < std::size(kFields); ++w)
      threads_.emplace_back([this, port, token, w] {
        ApiClient client(port);
        const char* field = kFields[w];
        Answer read = client.Post("/v1/rows/one",
                                  {{"api", "player/data/"}, {"filter", json::object()}}, token);
        ASSERT_EQ(read.status, 200) << read.text;
        json row = read.body;
        std::string etag = read.etag;
        for (int n = 0; n < kMostPerWriter && !stop_; ++n) {
          json record = row;
          record[field] = std::to_string(acknowledged_[w] + 1);
          const auto giveUp = std::chrono::steady_clock::now() + kRepeatFor;
          const std::string write = json{{"api", "player/data/"}, {"record", record}}.dump();
          Answer a = client.Call("PUT", "/v1/rows", write, token, true, {{"If-Match", etag}});
          while (WithoutOutcome(a.status) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(kRepeatPause);
            a = client.Call("PUT", "/v1/rows", write, token, true, {{"If-Match", etag}});
          }
          if (a.status == 200) {
            row = record;
            etag = a.etag;
            ++acknowledged_[w];
          } else if (a.status == 412) {
            row = a.body["row"];
            etag = a.etag;
            conflicts_[w] += 1;
            if (row[field] == record[field]) ++acknowledged_[w];  // a lost answer's write
          } else {
            ++failed_[w];
          }
          std::this_thread::sleep_for(kPause);
        }
      });
  }
  void Stop() {
    stop_ = true;
    for (auto& t : threads_) t.join();
    threads_.clear();
  }
  ~RowBumps() { Stop(); }

  int acknowledged_[std::size(kFields)] = {};
  int conflicts_[std::size(kFields)] = {};
  int failed_[std::size(kFields)] = {};  // final answers other than 200 and 412

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

std::set<std::string> StoredKeys(const std::string& db) {
  std::set<std::string> keys;
  auto storage = server::Storage::Open(db, server::Durability::Full);
  storage->Read([&](server::Db& d) {
    server::Stmt q = d.Query("SELECT booking_key FROM bookings WHERE kind = 'reward'");
    while (q.Step()) keys.insert(q.Text(0));
  });
  return keys;
}

void Shell(const std::string& command) {
  auto run = testing_support::RunProgram({"bash", "-c", command}, 60);
  ASSERT_EQ(run.exitCode, 0) << command << "\n" << run.output;
}

}  // namespace

TEST(ClusterFaults, NoAcknowledgedWriteLostAndNoFailedOneCommitted) {
  if (!fs::exists(testing_support::Balancer::kBinary))
    GTEST_SKIP() << "haproxy not found at " << testing_support::Balancer::kBinary;
  struct Case {
    const char* name;
    const char* args;
    bool postgres;
  } const cases[] = {
      {"PostgreSQL, three instances", "--instances 3", true},
      {"SQLite, one instance", "--sqlite", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.postgres && !fs::exists(std::string(kPgBin) + "/initdb")) {
      std::printf("[ SKIPPED  ] %s: PostgreSQL 15 is not installed\n", c.name);
      continue;
    }
    testing_support::TempDir work;
    // The postgres user (when we are root) must be able to enter the cluster's folder.
    if (geteuid() == 0)
      fs::permissions(work.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    std::ofstream(work.File("settings.toml"))
        << "server_hash_memory_kib = 64\nserver_hash_iterations = 1\n"
        << "server_rewards_per_day = 1000000\nserver_request_timeout_seconds = " << kDeadlineSeconds
        << "\n";
    ClusterRun cluster(std::string(c.args) + " --config '" + work.File("settings.toml") + "'",
                       work.path());
    ASSERT_GT(cluster.port(), 0) << cluster.output();
    const int instances = c.postgres ? 3 : 1;

    std::vector<std::string> tokens;
    for (int w = 0; w < kWriters; ++w)
      tokens.push_back(ApiClient(cluster.port()).SignUp("0912100000" + std::to_string(w)));
    BookingLoad load(cluster.port(), tokens);
    const std::string rowOwner = ApiClient(cluster.port()).SignUp("09121000099");
    RowBumps bumps(cluster.port(), rowOwner);
    std::this_thread::sleep_for(2s);

    // An instance stalled past the deadline of what it was doing, then let go on.
    const pid_t stalled = cluster.InstancePid(1);
    kill(stalled, SIGSTOP);
    std::this_thread::sleep_for(kStall);
    kill(stalled, SIGCONT);
    std::this_thread::sleep_for(3s);

    // An instance killed mid-load: the cluster starts it again on its port.
    const pid_t killed = cluster.InstancePid(instances);
    kill(killed, SIGKILL);
    for (int i = 0; i < 100 && cluster.InstancePid(instances) == killed; ++i)
      std::this_thread::sleep_for(100ms);
    EXPECT_NE(cluster.InstancePid(instances), killed) << cluster.output();
    std::this_thread::sleep_for(4s);

    std::string db;
    if (c.postgres) {
      // The database restarted under the instances.
      const std::string folder = cluster.folder().string();
      Shell("cd '" + folder + "' && " + (geteuid() == 0 ? "runuser -u postgres -- " : "") + kPgBin +
            "/pg_ctl -D '" + folder + "/data' -l '" + folder +
            "/postgresql.log' -m fast -w restart >/dev/null");
      std::this_thread::sleep_for(5s);
      const std::string port = ReadAll(cluster.folder() / "postgresql.port");
      db = "postgresql://corvex@127.0.0.1:" + port.substr(0, port.find('\n')) + "/corvex";
      setenv("PGPASSFILE", (cluster.folder() / "pgpass").c_str(), 1);
    } else {
      db = (cluster.folder() / "corvex.db").string();
    }
    std::this_thread::sleep_for(2s);
    load.Stop();
    bumps.Stop();

    const std::set<std::string> stored = StoredKeys(db);
    int lost = 0, failedButCommitted = 0;
    for (const std::string& key : load.acknowledgedKeys_) lost += stored.count(key) == 0;
    for (const auto& [key, status] : load.failed_) {
      const bool committed = stored.count(key) > 0;
      failedButCommitted += committed;
      EXPECT_FALSE(committed) << key << " was answered " << status << " and committed";
    }
    std::printf(
        "[ FIGURES  ] %s: %zu acknowledged, %zu failed, %d lost, %d failed but committed "
        "(%d bookings sent again after an answer without an outcome)\n",
        c.name, load.acknowledgedKeys_.size(), load.failed_.size(), lost, failedButCommitted,
        load.repeatedKeys_);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(failedButCommitted, 0);

    // Each field of the row holds exactly the count its writer was told is stored.
    Answer end =
        ApiClient(cluster.port())
            .Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, rowOwner);
    ASSERT_EQ(end.status, 200) << end.text;
    for (size_t w = 0; w < std::size(RowBumps::kFields); ++w) {
      const char* field = RowBumps::kFields[w];
      const std::string text = end.body.value(field, "");
      const int stored = text.empty() ? 0 : std::stoi(text);
      std::printf(
          "[ FIGURES  ] %s: row writer %s: %d acknowledged, %d stored, %d lost, %d refused as "
          "stale and merged, %d failed\n",
          c.name, field, bumps.acknowledged_[w], stored,
          std::max(0, bumps.acknowledged_[w] - stored), bumps.conflicts_[w], bumps.failed_[w]);
      EXPECT_EQ(stored, bumps.acknowledged_[w]) << field;
      EXPECT_EQ(bumps.failed_[w], 0) << field;
      EXPECT_GT(bumps.acknowledged_[w], 0) << field;
    }
    EXPECT_GT(load.acknowledgedKeys_.size(), 0u);
    // The killed instance was started again by the cluster.
    EXPECT_NE(cluster.output().find("starting it again"), std::string::npos) << cluster.output();
  }
}
