#pragma once
// A write transaction on one connection.

#include "Db.h"

namespace server {

/// One write transaction; rolled back unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Db& db, Isolation level = Isolation::ReadCommitted);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Db& db_;
  bool done_ = false;
};

}  // namespace server
