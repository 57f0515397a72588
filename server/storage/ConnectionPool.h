#pragma once
// A bounded pool of database connections shared by threads: at most a set number open at once,
// each opened on first need and kept for the next use while it stays healthy. A taker waits for
// a free connection only as long as its request's time allows.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "RequestDeadline.h"

namespace server {

/// T is a connection type with `bool healthy() const` (a Db).
template <class T>
class ConnectionPool {
 public:
  /// `open` makes a new connection, or throws.
  ConnectionPool(size_t most, std::function<std::unique_ptr<T>()> open)
      : most_(most), open_(std::move(open)) {}
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  /// One connection, held by one thread until the lease ends; the pool then keeps it for the
  /// next taker if it is still healthy, and closes it otherwise (so the next use opens afresh).
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { pool_.GiveBack(std::move(connection_)); }

    T& operator*() const { return *connection_; }
    T* operator->() const { return connection_.get(); }
    /// True when the connection served an earlier lease (it may have died while it was idle).
    bool reused() const { return reused_; }

   private:
    friend class ConnectionPool;
    Lease(ConnectionPool& pool, std::unique_ptr<T> connection, bool reused)
        : pool_(pool), connection_(std::move(connection)), reused_(reused) {}

    ConnectionPool& pool_;
    std::unique_ptr<T> connection_;
    bool reused_;
  };

  /// An idle connection, else a new one while fewer than the most are open, else the first one
  /// given back. Throws DbError (SQLITE_BUSY) when this thread's request deadline passes while
  /// it waits, and what opening a connection throws.
  Lease Take() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      auto available = [&] { return !idle_.empty() || openCount_ < most_; };
      if (const auto deadline = RequestDeadline::Current())
        free_.wait_until(lock, *deadline, available);
      else
        free_.wait(lock, available);
      if (!available()) RequestDeadline::Check(RequestDeadline::Current());
      if (!idle_.empty()) {
        std::unique_ptr<T> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection), true);
      }
      ++openCount_;
    }
    std::unique_ptr<T> connection;
    try {
      connection = open_();
    } catch (...) {
      GiveBack(nullptr);
      throw;
    }
    return Lease(*this, std::move(connection), false);
  }

 private:
  void GiveBack(std::unique_ptr<T> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection && connection->healthy()) {
      idle_.push_back(std::move(connection));
    } else {
      connection.reset();
      --openCount_;
    }
    free_.notify_one();
  }

  const size_t most_;
  const std::function<std::unique_ptr<T>()> open_;
  size_t openCount_ = 0;
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<T>> idle_;
};

}  // namespace server
