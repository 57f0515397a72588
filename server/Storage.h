#pragma once
// The database shared by all request threads: one writer thread that runs the writes one after
// another in the order they came, each in its own transaction, and a pool of reader connections
// so that reads run in parallel beside the writes (WAL).

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Checkpointer.h"
#include "Db.h"
#include "Transaction.h"

namespace server {

class Storage {
 public:
  /// Opens the database file, creating it and bringing its schema up to date.
  Storage(std::string path, Durability durability);
  ~Storage();

  /// Runs f(Db&) inside one write transaction on the writer thread and commits it before
  /// returning f's result; an exception from f (or the commit) rolls back and is rethrown here.
  template <class F>
  auto Write(F&& f) {
    using R = decltype(f(std::declval<Db&>()));
    if constexpr (std::is_void_v<R>) {
      Submit([&f](Db& db) { f(db); });
    } else {
      std::optional<R> result;
      Submit([&f, &result](Db& db) { result.emplace(f(db)); });
      return std::move(*result);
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

  /// Queues a job for the writer thread and waits until it has run (committed or rolled back).
  void Submit(const std::function<void(Db&)>& job);
  void RunWriter();

  struct Job {
    const std::function<void(Db&)>& work;
    std::exception_ptr error;
    bool done = false;
    std::condition_variable finished;  // one per job, so a commit wakes only its own caller
  };

  std::string path_;
  Durability durability_;
  std::unique_ptr<Db> writer_;
  std::unique_ptr<Checkpointer> checkpointer_;
  std::mutex writeMutex_;
  std::condition_variable writeWake_;
  std::deque<Job*> writes_;
  bool stopping_ = false;
  std::thread writerThread_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Db>> idleReaders_;
};

}  // namespace server
