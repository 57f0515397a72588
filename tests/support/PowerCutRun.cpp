/*
 * Lets several threads insert rows until a simulated power cut, then opens what the cut left and
 * counts the acknowledged rows that are missing. The ids link the two halves: a writer notes an id
 * once its write has returned, and ReadBack collects those found.
 */
#include "support/PowerCutRun.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "server/storage/Storage.h"
#include "support/PowerCutVfs.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

constexpr int kWriters = 4;
constexpr int kRowsPerWriter = 2000;  // far more than any cut lets through

// The rows of the cut database, and its integrity check.
std::set<int64_t> ReadBack(const std::string& path, std::string& integrity) {
  std::set<int64_t> ids;
  sqlite3* db = nullptr;
  // Opened for writing because SQLite may have to recover from a leftover journal before it can
  // read.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, PowerCutVfs::RealVfsName()) !=
      SQLITE_OK) {
    integrity = sqlite3_errmsg(db);
    // A failed open can still leave a handle, which holds the message and must be closed after
    // reading it.
    sqlite3_close(db);
    return ids;
  }
  auto each = [&](const char* sql, auto&& row) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) return false;
    while (sqlite3_step(q) == SQLITE_ROW) row(q);
    sqlite3_finalize(q);
    return true;
  };
  integrity.clear();
  each("PRAGMA integrity_check", [&](sqlite3_stmt* q) {
    // A sound database gives just "ok"; the text stays empty when the check could not be prepared.
    integrity += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  });
  // A cut before the schema's first flush leaves no table: then nothing survived.
  each("SELECT id FROM gamesit WHERE id >= 1000000",
       [&](sqlite3_stmt* q) { ids.insert(sqlite3_column_int64(q, 0)); });
  sqlite3_close(db);
  return ids;
}

}  // namespace

PowerCutResult RunPowerCut(server::Durability durability, std::uint64_t at, bool tear) {
  PowerCutVfs& vfs = PowerCutVfs::Install();
  TempDir before, after;
  const std::string name = "cut.db";
  vfs.Forget();
  std::set<int64_t> acknowledged;
  {
    auto storage = server::Storage::Open(before.File(name), durability);
    // Armed after Open has returned, so the cut falls among the writes.
    vfs.Arm(at, tear);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
      writers.emplace_back([&, w] {
        for (int i = 0; i < kRowsPerWriter && !vfs.Cut(); ++i) {
          // Gives each writer its own range: writer 2, row 5 is 1000000 + 4000 + 5 = 1004005.
          const int64_t id = 1000000 + int64_t{w} * kRowsPerWriter + i;
          storage->Write([&](server::Db& db) {
            db.Query("INSERT INTO gamesit (id, gametxt) VALUES (?, ?)")
                .Bind(1, id)
                .Bind(2, std::string(300, static_cast<char>('a' + w)))
                .Run();
          });
          // The writers share the set without a lock of their own, so the insert must stay inside
          // Locked.
          vfs.Locked([&](bool cut) {
            if (!cut) acknowledged.insert(id);
          });
        }
      });
    for (std::thread& t : writers) t.join();
  }
  PowerCutResult result;
  result.cut = vfs.WriteCut(before.path(), after.path());
  result.acknowledged = static_cast<int>(acknowledged.size());
  if (!result.cut) return result;
  const std::set<int64_t> found = ReadBack(after.File(name), result.integrity);
  // Rows found but never acknowledged are no loss: acknowledged {1000000, 1000001} against found
  // {1000000, 1002000} counts 1.
  for (int64_t id : acknowledged) result.lost += found.count(id) ? 0 : 1;
  return result;
}

}  // namespace testing_support
