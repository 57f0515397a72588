/*
 * Keeps one flag for whether the database is out, set by a trivial read or cleared without one,
 * and logs only its changes.
 */
#include "DatabaseWatch.h"

#include <cstdio>

#include "DbError.h"
#include "Stmt.h"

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
  // Ten failed probes in a row thus print one line, not ten.
  if (out_ == out) return;
  out_ = out;
  if (out)
    std::fprintf(stderr, "corvex-server: the database is out: %s\n", why.c_str());
  else
    std::fprintf(stderr, "corvex-server: the database is back\n");
}

}  // namespace server
