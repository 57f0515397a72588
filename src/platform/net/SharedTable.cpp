/*
 * Polls a set of keyed entries: a main-thread pump compares each entry's due time with the
 * unscaled clock and sends a read through RemoteData, whose answer goes to the handler stored in
 * the entry. ReadEntry stores that handler and sends a first read at once, with or without
 * listening. Answers look their entry up by key again, because the table may be gone by the time
 * they arrive.
 */
#include "platform/net/SharedTable.h"

#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/net/RemoteData.h"

namespace platform {

SharedTable::SharedTable(RemoteData& remote)
    : remote_(remote), self_(std::make_shared<SharedTable*>(this)) {}

SharedTable::~SharedTable() {
  StopListening();
}

void SharedTable::AddEntry(const std::string& key, const std::string& table, int32_t ownerUserId,
                           int intervalMs) {
  Entry& e = entries_[key];
  e.table = table;
  e.owner = ownerUserId;
  e.interval = intervalMs / 1000.0;
}

void SharedTable::ReadEntry(const std::string& key,
                            std::function<void(const records::Leaderboard&)> handler) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  it->second.handler = std::move(handler);
  Fetch(key);
}

void SharedTable::Fetch(const std::string& key) {
  Entry& e = entries_.at(key);
  e.reading = true;
  // The callback holds a weak pointer, not this: self_ dies with the table, so a late answer fails
  // the lock and is dropped.
  std::weak_ptr<SharedTable*> alive = self_;
  remote_.ReadShared(e.table, e.owner, [alive, key](bool ok, const records::Leaderboard& row) {
    auto self = alive.lock();
    if (!self) return;
    auto it = (*self)->entries_.find(key);
    if (it == (*self)->entries_.end()) return;
    it->second.reading = false;
    if (ok && it->second.handler) {
      auto handler = it->second.handler;  // the handler may replace the entry
      handler(row);
    }
  });
}

void SharedTable::ListenAll() {
  if (pumpId_) return;
  double now = engine::Time::unscaledTime();
  // With an interval of 5000 ms the first poll comes 5 s from now. A key first added while
  // listening has due 0 and is read on the next tick.
  for (auto& [_, e] : entries_) e.due = now + e.interval;
  pumpId_ = engine::MainThread::AddPump([this] { Tick(); });
}

void SharedTable::Tick() {
  double now = engine::Time::unscaledTime();
  for (auto& [key, e] : entries_) {
    if (now < e.due) continue;
    // Counting from now rather than from the missed due time makes a long pause cost one read, not
    // a burst.
    e.due = now + e.interval;
    // A read still on its way is not doubled; its answer comes first.
    if (!e.reading) Fetch(key);
  }
}

void SharedTable::StopListening() {
  if (!pumpId_) return;
  if (engine::Runtime::Current()) engine::MainThread::RemovePump(pumpId_);
  pumpId_ = 0;
}

void SharedTable::WriteEntry(const std::string& key, const records::Leaderboard& row,
                             std::function<void(bool)> done) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    engine::MainThread::Post([done = std::move(done)] { done(false); });
    return;
  }
  remote_.WriteShared(it->second.table, it->second.owner, row, std::move(done));
}

}  // namespace platform
