#pragma once
// Shared-table entries of the remote-data client: each has a local key, a server table name, an
// owner user id and a refresh interval. Handlers run on the main thread; destroying the handle
// stops its listening and drops answers still on their way.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "records/Leaderboard.h"

namespace platform {

class RemoteData;

class SharedTable {
 public:
  explicit SharedTable(RemoteData& remote);
  ~SharedTable();
  SharedTable(const SharedTable&) = delete;
  SharedTable& operator=(const SharedTable&) = delete;

  /// Adds the entry under key (replacing one with the same key).
  void AddEntry(const std::string& key, const std::string& table, int32_t ownerUserId,
                int intervalMs);
  /// Reads the entry and hands the row to handler; the handler also receives every row that
  /// listening reads for this entry. A failed read hands nothing. Unknown keys are ignored.
  void ReadEntry(const std::string& key, std::function<void(const records::Leaderboard&)> handler);
  /// Reads every entry again after each of its intervals (virtual time) until StopListening.
  void ListenAll();
  /// Writes the texts s1 to s10 of the row to the entry; done receives the success flag.
  void WriteEntry(const std::string& key, const records::Leaderboard& row,
                  std::function<void(bool)> done);
  /// Ends listening; reads already sent still reach their handler.
  void StopListening();

 private:
  struct Entry {
    std::string table;
    int32_t owner = 0;
    double interval = 0;  // seconds
    double due = 0;
    bool reading = false;
    std::function<void(const records::Leaderboard&)> handler;
  };
  void Fetch(const std::string& key);
  void Tick();

  RemoteData& remote_;
  std::map<std::string, Entry> entries_;
  int pumpId_ = 0;
  std::shared_ptr<SharedTable*> self_;  // answers check it is still alive
};

}  // namespace platform
