#include "Storage.h"

#include "Schema.h"

namespace server {

Storage::Storage(std::string path, Durability durability)
    : path_(std::move(path)),
      durability_(durability),
      writer_(std::make_unique<Db>(path_, durability_)) {
  Schema::Migrate(*writer_);
  checkpointer_ = std::make_unique<Checkpointer>(path_, durability_);
  writer_->Exec("PRAGMA wal_autocheckpoint=0");
  writer_->OnCommit([this](int walPages) {
    if (walPages >= 1000) checkpointer_->Poke();
  });
  writerThread_ = std::thread([this] { RunWriter(); });
}

Storage::~Storage() {
  {
    std::lock_guard<std::mutex> lock(writeMutex_);
    stopping_ = true;
  }
  writeWake_.notify_all();
  if (writerThread_.joinable()) writerThread_.join();
}

void Storage::Submit(const std::function<void(Db&)>& work) {
  Job job{work, nullptr, false, {}};
  std::unique_lock<std::mutex> lock(writeMutex_);
  writes_.push_back(&job);
  writeWake_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  if (job.error) std::rethrow_exception(job.error);
}

void Storage::RunWriter() {
  std::unique_lock<std::mutex> lock(writeMutex_);
  for (;;) {
    writeWake_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
    if (writes_.empty()) return;
    Job* job = writes_.front();
    writes_.pop_front();
    lock.unlock();
    try {
      Transaction t(*writer_);
      job->work(*writer_);
      t.Commit();
    } catch (...) {
      job->error = std::current_exception();
    }
    lock.lock();
    job->done = true;
    job->finished.notify_one();
  }
}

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
