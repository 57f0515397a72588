/*
 * Turns the outcomes of probes and requests into one out-or-back flag, which a probe can set
 * either way and an answered request only clears.
 */
#include "DatabaseWatch.h"

#include "DbError.h"
#include "Stmt.h"
#include "server/base/Log.h"

namespace server {

bool DatabaseWatch::Probe() {
  try {
    storage_.Read([](Db& db) { db.Query("SELECT 1").Step(); });
  } catch (const DbError& e) {
    Set(true, e.what());
    return false;
  }
  Set(false, "");
  return true;
}

void DatabaseWatch::Answered() {
  if (out_) Set(false, "");
}

void DatabaseWatch::Set(bool out, const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Repeated outcomes stop here, under the lock, so concurrent failures log one line.
  if (out_ == out) return;
  out_ = out;
  if (out)
    Log::Write(Log::Level::Error, "the database is out", {{"reason", why}});
  else
    Log::Write(Log::Level::Info, "the database is back");
}

}  // namespace server
