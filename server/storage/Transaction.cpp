#include "Transaction.h"

#include "DbError.h"

namespace server {

Transaction::Transaction(Db& db, Isolation level) : db_(db) {
  db_.Begin(level);
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Exec("ROLLBACK");
  } catch (const DbError&) {
    // The backend may already have rolled back after the error that got us here.
  }
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  done_ = true;
}

}  // namespace server
