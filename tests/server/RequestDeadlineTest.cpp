// A request's deadline covers its database work: a write whose time ran out is rolled back and
// answered as refused, never committed after its client was told it failed; an answer that
// took longer than the deadline is still delivered; readiness sees the database, and an
// outage is said once in the log.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "Backends.h"
#include "RawConnection.h"
#include "platform/net/ServerProcess.h"
#include "server/http/HttpServer.h"
#include "server/storage/DbError.h"
#include "server/storage/RequestDeadline.h"
#include "server/storage/Storage.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using server::RequestDeadline;

namespace {

// Drives the deadline at three levels. A parameterised fixture opens a storage directly and runs
// writes under a RequestDeadline scope, then counts rows to see whether each was committed. An
// in-process HttpServer runs a handler that outlasts its timeout. Real server processes, with
// standard error appended to a file, are made to time out or lose their database; the log is read
// after the process has been stopped, so that its last lines are in it.
class DeadlineOnEachBackend : public server_tests::OnEachBackend {
 protected:
  void SetUp() override {
    if (GetParam() == testing_support::Backend::Postgres) {
      std::string why;
      testing_support::PostgresServer* pg = testing_support::PostgresServer::Shared(&why);
      // A skip in SetUp also keeps the test body from running, so storage_ may stay null on this
      // path.
      if (!pg) GTEST_SKIP() << why;
      db_ = pg->NewDatabase();
    } else {
      db_ = dir_.File("corvex.db");
    }
    storage_ = server::Storage::Open(db_, server::Durability::Full);
    storage_->Write([](server::Db& db) { db.Exec("CREATE TABLE probe (v INTEGER)"); });
  }
  // Counts the rows holding v, so 0 means rolled back and 1 means committed once.
  int64_t Stored(int64_t v) {
    return storage_->Read([&](server::Db& db) {
      server::Stmt q = db.Query("SELECT COUNT(*) FROM probe WHERE v = ?");
      q.Bind(1, v).Step();
      return q.Int(0);
    });
  }

  // Declared before storage_, so it is destroyed after it: the storage goes while the directory
  // object of its SQLite file still exists.
  testing_support::TempDir dir_;
  std::string db_;
  std::unique_ptr<server::Storage> storage_;
};

TEST_P(DeadlineOnEachBackend, AWriteWhoseTimeRanOutIsRolledBackAndRefusedAsBusy) {
  struct Case {
    const char* name;
    std::chrono::milliseconds left;  // from the write's start to its request's deadline
    std::chrono::milliseconds work;  // how long the write's own work takes
    bool clientGoes;                 // the client closes the connection while the write works
    bool commits;
  } const cases[] = {
      {"time left", 5000ms, 0ms, false, true},
      {"ran out before the write started", -1ms, 0ms, false, false},
      {"ran out while the write worked (a stalled process)", 100ms, 400ms, false, false},
      {"the client went while the write worked", 5000ms, 0ms, true, false},
  };
  int64_t v = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case inserts a value of its own, so a row left by an earlier case cannot be counted for
    // this one.
    ++v;
    // Declared before the scope because the scope's callback refers to it and must not outlive it.
    std::atomic<bool> gone{false};
    // The deadline is fixed before the write begins: -1 ms is already past, and 100 ms runs out
    // about 300 ms before a write that sleeps 400 ms is finished.
    RequestDeadline::Scope scope(RequestDeadline::Clock::now() + c.left,
                                 [&] { return gone.load(); });
    bool refused = false;
    try {
      storage_->Write([&](server::Db& db) {
        // The insert comes before the sleep and the client's leaving, so in those cases there is a
        // row to roll back, and the refusal has to come after the work and before the commit.
        db.Query("INSERT INTO probe (v) VALUES (?)").Bind(1, v).Run();
        std::this_thread::sleep_for(c.work);
        if (c.clientGoes) gone = true;
      });
    } catch (const server::DbError& e) {
      refused = true;
      // PostgreSQL has to report the same SQLite code, so callers can treat a refusal alike on
      // both backends.
      EXPECT_EQ(e.code(), SQLITE_BUSY) << e.what();
    }
    EXPECT_EQ(refused, !c.commits);
    // The scope is still alive here, so this read runs with the deadline past or the client gone
    // and is expected to answer all the same.
    EXPECT_EQ(Stored(v), c.commits ? 1 : 0);
  }
  // Work outside any request (start-up, schedules) has no deadline.
  storage_->Write([&](server::Db& db) { db.Query("INSERT INTO probe (v) VALUES (99)").Run(); });
  EXPECT_EQ(Stored(99), 1);
}

CORVEX_ON_EACH_BACKEND(DeadlineOnEachBackend);

TEST(RequestDeadline, AnAnswerSlowerThanTheRequestTimeoutIsStillDelivered) {
  server::HttpLimits limits;
  limits.requestTimeout = 200ms;
  // Stays -1 if the handler finds no deadline, which the check for more than 0 below then catches.
  // Atomic because the handler may write it on another thread.
  std::atomic<long long> deadlineLeftMs{-1};
  server::HttpServer http(
      limits,
      [&](const server::ApiRequest& request) {
        if (auto deadline = RequestDeadline::Current())
          deadlineLeftMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               *deadline - RequestDeadline::Clock::now())
                               .count();
        std::this_thread::sleep_for(700ms);  // past the watchdog's time
        // The handler echoes the id it was given, so the test can compare it with the one in the
        // answer's header.
        return server::ApiReply{200, "{\"id\":\"" + request.requestId + "\"}"};
      },
      [](const server::ApiRequest&) { return false; });
  std::string why;
  // Port 0 lets the system choose a free port, and Bind returns the one chosen.
  const int port = http.Bind("127.0.0.1", 0, why);
  // Checked before the thread exists: returning from the test with a joinable thread would end the
  // whole program.
  ASSERT_GT(port, 0) << why;
  std::thread serving([&] { http.Run(); });
  httplib::Client client("127.0.0.1", port);
  // Five seconds is well over the handler's 700 ms, so the client's own timeout does not decide
  // the result.
  client.set_read_timeout(5, 0);
  auto answer = client.Post("/v1/anything", "{}", "application/json");
  // The server is stopped and its thread joined before the first assertion that can leave the
  // test.
  http.Stop();
  serving.join();
  ASSERT_TRUE(answer) << "the connection was closed before the answer";
  EXPECT_EQ(answer->status, 200);
  // The handler ran under the request's deadline, and the answer names the request.
  EXPECT_GT(deadlineLeftMs, 0);
  EXPECT_LE(deadlineLeftMs, 200);
  EXPECT_FALSE(answer->get_header_value("X-Request-Id").empty());
  EXPECT_NE(answer->body.find(answer->get_header_value("X-Request-Id")), std::string::npos);
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
long Count(const std::string& text, const std::string& what) {
  long n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A corvex-server on `db` whose standard error goes to `log`.
void StartLogged(platform::ServerProcess& process, const testing_support::TempDir& dir,
                 const std::string& db, const std::string& log, const std::string& settings = "") {
  // The temporary stream is closed at the end of this statement, so the settings are on disk
  // before the process starts.
  std::ofstream(dir.File("corvex.toml")) << testing_support::LocalServer::kFastHashing << settings;
  // The shell receives the server's path as $0 and its arguments as $@. Its exec replaces the
  // shell with the server, so no shell stays between the test and the process it stops.
  ASSERT_TRUE(
      process.Start(CORVEX_SERVER_BIN,
                    {"--config", dir.File("corvex.toml"), "--db", db, "--listen", "127.0.0.1:0"},
                    {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>>'" + log + "'"}))
      << process.failure();
}

std::string ReadLog(const std::string& log) {
  std::ifstream in(log);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(RequestDeadline, AWatchdogCloseIsLoggedUnderTheRequestsIdAndAnIdleOneIsNot) {
  testing_support::TempDir dir;
  const std::string log = dir.File("server.log");
  platform::ServerProcess process;
  StartLogged(process, dir, dir.File("corvex.db"), log,
              "server_request_timeout_seconds = 1\nserver_idle_timeout_seconds = 1\n");
  server_tests::RawConnection idle(process.port());
  // Announces 40 bytes of body but sends 11, so the request has begun and stays incomplete, while
  // the other connection sends nothing at all.
  server_tests::RawConnection halfSent(process.port());
  ASSERT_TRUE(
      halfSent.Send("POST /v1/accounts/login HTTP/1.1\r\nHost: x\r\n"
                    "Content-Length: 40\r\n\r\n{\"username\""));
  EXPECT_TRUE(halfSent.ClosedWithin(5s));
  EXPECT_TRUE(idle.ClosedWithin(5s));
  process.Stop();
  const std::string text = ReadLog(log);
  EXPECT_EQ(Count(text, "closed by the watchdog (the request did not arrive in time)"), 1) << text;
  // The shorter text matches a watchdog close for whatever reason. One hit here and one above mean
  // that the idle connection's close left no line.
  EXPECT_EQ(Count(text, "closed by the watchdog"), 1) << text;
  // The line names the request.
  const size_t line = text.find("closed by the watchdog");
  ASSERT_NE(line, std::string::npos);
  // The search is cut at the end of the line, so an id on a later line does not count.
  EXPECT_NE(text.substr(line, text.find('\n', line) - line).find("\"request_id\":\""),
            std::string::npos)
      << text;
}

TEST(Readiness, SeesTheDatabaseAndAnOutageIsOneLineEachWay) {
  std::string why;
  testing_support::PostgresServer* pg = testing_support::PostgresServer::Shared(&why);
  if (!pg) GTEST_SKIP() << why;
  testing_support::TempDir dir;
  const std::string log = dir.File("server.log");
  platform::ServerProcess process;
  StartLogged(process, dir, pg->NewDatabase(), log);
  httplib::Client client("127.0.0.1", process.port());
  const httplib::Headers credentials = {{"X-Corvex-App", "CRVX"},
                                        {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
                                        {"X-Corvex-Secret", "devsecret0123456"}};
  // Readiness is asked without credentials, and a 200 now shows that the later 503 comes from the
  // outage.
  auto ready = client.Get("/v1/ready");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->status, 200);

  pg->StopImmediately();
  // Twenty rounds make 40 refused requests, against which the log may hold a single outage line.
  for (int i = 0; i < 20; ++i) {
    auto refused = client.Post("/v1/accounts/login", credentials,
                               R"({"username":"09120000001","password":"x"})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    auto notReady = client.Get("/v1/ready");
    ASSERT_TRUE(notReady);
    EXPECT_EQ(notReady->status, 503);
    EXPECT_FALSE(notReady->get_header_value("Retry-After").empty());
  }
  auto alive = client.Get("/v1/health");  // liveness does not depend on the database
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->status, 200);

  // The PostgreSQL server is shared with other tests, so it is started again here and not just for
  // the recovery check.
  ASSERT_TRUE(pg->Start());
  int status = 0;
  // Recovery may take a while: up to 100 tries with 100 ms between them, about ten seconds. A
  // request without an answer leaves status unchanged and is tried again.
  for (int i = 0; i < 100 && status != 200; ++i) {
    if (auto again = client.Get("/v1/ready")) status = again->status;
    if (status != 200) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(status, 200);
  process.Stop();
  const std::string text = ReadLog(log);
  EXPECT_EQ(Count(text, "the database is out"), 1) << text;
  EXPECT_EQ(Count(text, "the database is back"), 1) << text;
  // The 20 refused logins must not add a line each, so their path may not appear at all.
  EXPECT_EQ(Count(text, "/v1/accounts/login"), 0) << text;
}

}  // namespace
