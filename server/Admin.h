#pragma once
// Operator commands on the database (corvex-server admin --db FILE COMMAND ...). The app cannot
// reach them; each prints what it changed.

#include <ostream>
#include <string>
#include <vector>

#include "Storage.h"

namespace server {

class Admin {
 public:
  Admin(Storage& storage, std::ostream& out, std::ostream& err)
      : storage_(storage), out_(out), err_(err) {}

  /// Runs one command (its words without "admin"); returns the process exit code: 0 done,
  /// 1 refused (unknown user, nothing to change), 2 usage error.
  int Run(const std::vector<std::string>& words);
  /// The usage text listing every command.
  static const char* Usage();

 private:
  int Gamesit(int32_t id, int32_t up, int32_t warn);
  int SetDiamond(const std::string& username, int32_t diamond, const char* what);
  int Grant(const std::string& username, int32_t gold, int32_t diamonds);
  int Paid(const std::string& username);
  int Players();
  int Show(const std::string& username);

  Storage& storage_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace server
