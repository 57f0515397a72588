#include "Storage.h"

#include "Schema.h"

namespace server {

Storage::Storage(std::string path, Durability durability)
    : path_(std::move(path)), durability_(durability), writer_(std::make_unique<Db>(path_, durability_)) {
  Schema::Migrate(*writer_);
}

Storage::~Storage() = default;

Storage::Lease::Lease(Storage& s) : storage(s) {
  {
    std::lock_guard<std::mutex> lock(s.poolMutex_);
    if (!s.idleReaders_.empty()) {
      db = std::move(s.idleReaders_.back());
      s.idleReaders_.pop_back();
      return;
    }
  }
  db = std::make_unique<Db>(s.path_, s.durability_);
  db->Exec("PRAGMA query_only=1");
}

Storage::Lease::~Lease() {
  std::lock_guard<std::mutex> lock(storage.poolMutex_);
  storage.idleReaders_.push_back(std::move(db));
}

}  // namespace server
