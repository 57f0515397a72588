#pragma once
// The database shared by all request threads: one writer connection whose writes are serialised,
// and a pool of reader connections so that reads run in parallel beside a write (WAL).

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "Db.h"
#include "Transaction.h"

namespace server {

class Storage {
 public:
  /// Opens the database file, creating it and bringing its schema up to date.
  Storage(std::string path, Durability durability);
  ~Storage();

  /// Runs f(Db&) inside one write transaction and commits it; an exception rolls it back.
  template <class F>
  auto Write(F&& f) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    Transaction t(*writer_);
    if constexpr (std::is_void_v<decltype(f(*writer_))>) {
      f(*writer_);
      t.Commit();
    } else {
      auto result = f(*writer_);
      t.Commit();
      return result;
    }
  }

  /// Runs f(Db&) on a reader connection and returns what it returns.
  template <class F>
  auto Read(F&& f) {
    Lease lease(*this);
    return f(*lease.db);
  }

 private:
  struct Lease {
    explicit Lease(Storage& s);
    ~Lease();
    Storage& storage;
    std::unique_ptr<Db> db;
  };

  std::string path_;
  Durability durability_;
  std::unique_ptr<Db> writer_;
  std::mutex writeMutex_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Db>> idleReaders_;
};

}  // namespace server
