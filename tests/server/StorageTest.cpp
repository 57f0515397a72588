// The storage layer under concurrent writers, on each backend: every write stands or falls on
// its own, is visible once acknowledged, a request's check holds or fails its next use, and
// SQLite's write-ahead log stays small.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Backends.h"
#include "server/storage/DbError.h"
#include "server/storage/Storage.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

using namespace server_tests;
using server::Db;
using server::DbError;
using server::Isolation;
using server::Stmt;
using testing_support::PostgresServer;

namespace {

// The parameter picks the backend in SetUp, and the tests reach it only through storage. The
// fixture shares its name with the library's type, so that one has to be written server::Storage
// here.
class Storage : public OnEachBackend {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sqlite) {
      path = dir.File("storage.db");
    } else {
      std::string why;
      PostgresServer* pg = PostgresServer::Shared(&why);
      // The skip returns from SetUp with storage still null; googletest then leaves out the test
      // body, so nothing dereferences it.
      if (!pg) GTEST_SKIP() << why;
      path = pg->NewDatabase();
    }
    storage = server::Storage::Open(path, server::Durability::Normal);
  }
  // The condition is pasted into the SQL as it stands, so pass only text built in these tests. The
  // count comes back as the result of the lambda given to Read.
  int64_t Count(const std::string& where = "1 = 1") {
    return storage->Read([&](Db& db) {
      Stmt q = db.Query("SELECT count(*) FROM gamesit WHERE " + where);
      q.Step();
      return q.Int(0);
    });
  }

  // Declared before storage: members are destroyed in reverse order, so the store is gone before
  // the folder that holds its SQLite file.
  testing_support::TempDir dir;
  std::string path;
  std::unique_ptr<server::Storage> storage;
};

// Runs inside the caller's Write, so the row shares the fate of everything else done there.
void Insert(Db& db, int64_t id, const std::string& text) {
  db.Query("INSERT INTO gamesit (id, gametxt) VALUES (?, ?)").Bind(1, id).Bind(2, text).Run();
}

TEST_P(Storage, ConcurrentWritesSucceedOrFailEachOnItsOwn) {
  // Three kinds of write at once, so that they meet in the same groups: plain ones, ones that
  // throw after writing, and ones that break a unique key after writing.
  constexpr int kThreads = 12, kEach = 40;
  // failedPlain goes up when a write of kind 1 or 2 returns without throwing. All three are atomic
  // because every thread adds to them.
  std::atomic<int> thrown{0}, conflicts{0}, failedPlain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Gives each write an id of its own, 1000 to 1479: thread 2 at i = 5 gets 1085. The only
        // key clash is thus the deliberate one on id 1.
        int64_t id = 1000 + t * kEach + i;
        try {
          storage->Write([&](Db& db) {
            // The row goes in before either failure, so a kind 1 or kind 2 row found later would
            // mean that a failed write was not undone.
            Insert(db, id, "kind" + std::to_string(i % 3));
            if (i % 3 == 1) throw std::runtime_error("refused");
            if (i % 3 == 2) Insert(db, 1, "taken");  // id 1 is the built-in settings row
          });
          if (i % 3 != 0) ++failedPlain;  // should not happen
        } catch (const DbError& e) {
          // The same code is expected from both backends, so a PostgreSQL key violation has to be
          // reported as SQLite's constraint code.
          EXPECT_EQ(e.code(), SQLITE_CONSTRAINT) << e.what();
          ++conflicts;
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "refused");
          ++thrown;
        }
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failedPlain, 0);
  // Kind 0 falls on i = 0, 3, ..., 39, which is 14 per thread and 168 in all. The other 480 - 168
  // = 312 writes must each have thrown.
  int perKind = kThreads * ((kEach + 2) / 3);
  EXPECT_EQ(Count("gametxt = 'kind0'"), perKind);
  EXPECT_EQ(Count("gametxt = 'kind1'"), 0);
  EXPECT_EQ(Count("gametxt = 'kind2'"), 0);
  EXPECT_EQ(thrown + conflicts, kThreads * kEach - perKind);
}

TEST_P(Storage, AnAcknowledgedWriteIsSeenByTheNextRead) {
  for (int i = 0; i < 50; ++i) {
    // Write hands back what the lambda returns. The read below starts only after that return, with
    // no wait or retry between.
    int64_t id = storage->Write([&](Db& db) {
      Insert(db, 100 + i, "seen");
      return int64_t{100 + i};
    });
    EXPECT_EQ(Count("id = " + std::to_string(id)), 1) << i;
  }
}

TEST_P(Storage, SerializableWritesThatRaceAreRunAgainNotLost) {
  // Read-then-write increments of one value from many threads: none may be lost.
  storage->Write([](Db& db) { Insert(db, 7, "0"); });
  constexpr int kThreads = 4, kEach = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) try {
          // If two writers both read 5 and both stored 6, one increment would be lost. The lambda
          // may run more than once, so it must change nothing outside the database.
          storage->Write(Isolation::Serializable, [](Db& db) {
            Stmt q = db.Query("SELECT upcondition FROM gamesit WHERE id = 7");
            q.Step();
            int64_t v = q.Int(0);
            db.Query("UPDATE gamesit SET upcondition = ? WHERE id = 7").Bind(1, v + 1).Run();
          });
        } catch (const DbError& e) {
          // An exception that leaves a thread's function ends the whole process, so it is recorded
          // as a failure here.
          ADD_FAILURE() << e.what();
        }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Count("id = 7 AND upcondition = " + std::to_string(kThreads * kEach)), 1);
}

// A request's check (a session that must still be live) runs with the request's next read or
// write, before the job's own statements, or on its own when the request settles without one.
TEST_P(Storage, ARequestsCheckHoldsOrFailsItsNextUse) {
  enum class Use { Read, Write, None };
  struct Case {
    const char* name;
    bool holds;
    Use use;
  };
  const Case cases[] = {
      {"read, holding", true, Use::Read},   {"read, failing", false, Use::Read},
      {"write, holding", true, Use::Write}, {"write, failing", false, Use::Write},
      {"no use, holding", true, Use::None}, {"no use, failing", false, Use::None},
  };
  storage->Write([](Db& db) { Insert(db, 5, "live"); });
  // The check and the job use the same statement with other bindings: neither may see the
  // other's.
  const std::string sql = "SELECT count(*) FROM gamesit WHERE id = ?";
  int64_t next = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int verified = 0;
    storage->CheckWithNextUse({sql, [&](Stmt& q) { q.Bind(1, int64_t{c.holds ? 5 : 6}); },
                               [&](Stmt& q) {
                                 ++verified;
                                 if (!q.Step() || q.Int(0) != 1)
                                   throw std::runtime_error("revoked");
                               }});
    const int64_t id = next++;
    bool useFailed = false;
    try {
      if (c.use == Use::Read) {
        const int64_t none = storage->Read([&](Db& db) {
          Stmt q = db.Query(sql);
          q.Bind(1, int64_t{7});
          q.Step();
          return q.Int(0);
        });
        EXPECT_EQ(none, 0);
      }
      if (c.use == Use::Write) storage->Write([&](Db& db) { Insert(db, id, "checked"); });
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "revoked");
      useFailed = true;
    }
    EXPECT_EQ(useFailed, !c.holds && c.use != Use::None);
    bool settleFailed = false;
    try {
      storage->SettleCheck();
    } catch (const std::runtime_error&) {
      settleFailed = true;
    }
    EXPECT_EQ(settleFailed, !c.holds);
    // A check that held is not run again; one that failed is, when the request settles.
    EXPECT_EQ(verified, c.holds || c.use == Use::None ? 1 : 2);
    EXPECT_EQ(Count("id = " + std::to_string(id)), c.holds && c.use == Use::Write ? 1 : 0);
    // The check is gone: the next request's uses see nothing of it.
    storage->Write([&](Db& db) { Insert(db, id + 100, "after"); });
    EXPECT_EQ(Count("id = " + std::to_string(id + 100)), 1);
  }
}

TEST(SqliteStorage, TheWriteAheadLogStaysSmallUnderWritesAndReads) {
  testing_support::TempDir dir;
  std::string path = dir.File("wal.db");
  auto storage = server::Storage::Open(path, server::Durability::Normal);
  const std::string big(2000, 'x');
  std::atomic<bool> stop{false};
  // Overlapping reads make this hard: SQLite cannot restart its log from the beginning while a
  // reader still uses it.
  std::thread reader([&] {
    while (!stop)
      storage->Read([](Db& db) {
        Stmt q = db.Query("SELECT count(*) FROM gamesit");
        q.Step();
      });
  });
  // About 60 MB through the log, from several writers so that they are grouped.
  std::vector<std::thread> writers;
  // Written by the watcher alone and read after its join, so it need not be atomic.
  uintmax_t largest = 0;
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < 2500; ++i)
        storage->Write([&](Db& db) {
          // Writer w keeps to ids 10 + 100w to 109 + 100w and rewrites each 25 times, so the table
          // stays at a few hundred rows while the log traffic goes on.
          db.Query(
                "INSERT INTO gamesit (id, gametxt) VALUES (?, ?) "
                "ON CONFLICT(id) DO UPDATE SET gametxt = excluded.gametxt")
              .Bind(1, int64_t{10 + w * 100 + i % 100})
              .Bind(2, big + std::to_string(i))
              .Run();
        });
    });
  std::thread watcher([&] {
    while (!stop) {
      std::error_code ec;
      largest = std::max(largest, std::filesystem::file_size(path + "-wal", ec));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  // The writers finish first, so the reader and the watcher stay active for the whole load.
  for (auto& t : writers) t.join();
  stop = true;
  reader.join();
  watcher.join();
  EXPECT_LT(largest, 16u << 20) << "largest write-ahead log: " << largest << " bytes";
}

// Once the writes stop, the log is copied into the file and cut to nothing, and what was
// written is all there, read through a fresh connection.
TEST(SqliteStorage, TheWriteAheadLogIsCutOnceTheWritesStop) {
  testing_support::TempDir dir;
  const std::string path = dir.File("idle.db");
  auto storage = server::Storage::Open(path, server::Durability::Full);
  const std::string big(3000, 'y');
  constexpr int kRows = 3000;  // about 10 MB through the log: several checkpoints on the way
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&, w] {
      for (int i = w; i < kRows; i += 4) storage->Write([&](Db& db) { Insert(db, 100 + i, big); });
    });
  for (auto& t : writers) t.join();
  std::error_code ec;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::filesystem::file_size(path + "-wal", ec) != 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(std::filesystem::file_size(path + "-wal", ec), 0u);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM gamesit WHERE id >= 100", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), kRows);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

CORVEX_ON_EACH_BACKEND(Storage);

}  // namespace
