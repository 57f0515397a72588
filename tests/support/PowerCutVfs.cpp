/*
 * Sits between SQLite and the real VFS and keeps a model of which bytes are durable. A file handle
 * is a CutFile followed in memory by the real handle. Writes, truncations and syncs on named files
 * reach the PowerCutVfs singleton, where CountLocked numbers them and freezes the flushed images
 * when the armed one comes up. One mutex covers the images, the counter and the cut. A run calls
 * Forget before its files are created, then Arm, then WriteCut once the cut has happened.
 */
#include "support/PowerCutVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>

namespace testing_support {
namespace {

sqlite3_vfs* real = nullptr;  // the default VFS this layer wraps
sqlite3_vfs layer;

struct CutFile {
  sqlite3_file base;    // first, as SQLite expects; pMethods is this layer's
  sqlite3_file* inner;  // the real file, in the bytes after this struct
  std::string* name;    // empty for SQLite's nameless temporary files, which are not followed
};

// Rounded up to a multiple of 16 so that the real handle placed after the struct is aligned: with
// three 8-byte pointers, 24 becomes (24 + 15) / 16 * 16 = 32.
constexpr std::size_t kHeader = (sizeof(CutFile) + 15) / 16 * 16;

sqlite3_file* Inner(sqlite3_file* f) {
  return reinterpret_cast<CutFile*>(f)->inner;
}
const std::string& NameOf(sqlite3_file* f) {
  return *reinterpret_cast<CutFile*>(f)->name;
}
PowerCutVfs& State() {
  return PowerCutVfs::Install();
}

int Close(sqlite3_file* f) {
  int rc = Inner(f)->pMethods->xClose(Inner(f));
  delete reinterpret_cast<CutFile*>(f)->name;
  return rc;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Inner(f)->pMethods->xRead(Inner(f), out, amount, offset);
}
// The model hears of the write before the real file does, and the real file gets it even after the
// cut, so SQLite runs on and notices nothing.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (!NameOf(f).empty()) State().OnWrite(NameOf(f), data, amount, offset);
  return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!NameOf(f).empty()) State().OnTruncate(NameOf(f), size);
  return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
// The flush is the model's, not the disk's: what matters is which bytes it made durable.
int Sync(sqlite3_file* f, int) {
  if (!NameOf(f).empty()) State().OnSync(NameOf(f));
  return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Inner(f)->pMethods->xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Inner(f)->pMethods->xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
}

// Version 2 includes the shared-memory methods that WAL mode uses; the two nulls are the version 3
// memory-mapping methods, which SQLite does not call at this version.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CutFile*>(f);
  // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until the
  // real file is open and the name is allocated.
  file->base.pMethods = nullptr;
  file->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kHeader);
  int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  file->name = new std::string(name ? name : "");
  if (name) State().OnOpen(name);
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  State().OnDelete(name);
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return real->xSleep(real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return real->xCurrentTime(real, out);
}
int LastError(sqlite3_vfs*, int size, char* out) {
  return real->xGetLastError(real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

// Writing past the end fills the gap with zeros: 512 bytes at offset 4096 of an empty image make
// it 4608 bytes long.
void Put(std::string& image, const void* data, std::size_t amount, std::int64_t offset) {
  const auto at = static_cast<std::size_t>(offset);
  if (image.size() < at + amount) image.resize(at + amount, '\0');
  std::memcpy(image.data() + at, data, amount);
}

}  // namespace

PowerCutVfs& PowerCutVfs::Install() {
  static PowerCutVfs* state = [] {
    auto* s = new PowerCutVfs();
    sqlite3_initialize();
    // Looked up before the layer is registered as the default; after that, this call would return
    // the layer and it would wrap itself.
    real = sqlite3_vfs_find(nullptr);
    layer = sqlite3_vfs{};
    layer.iVersion = 2;
    // SQLite allocates this many bytes per handle, so it must cover both the header and the real
    // VFS's own struct.
    layer.szOsFile = static_cast<int>(kHeader) + real->szOsFile;
    layer.mxPathname = real->mxPathname;
    layer.zName = "powercut";
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    layer.xFullPathname = FullPathname;
    layer.xRandomness = Randomness;
    layer.xSleep = Sleep;
    layer.xCurrentTime = CurrentTime;
    layer.xGetLastError = LastError;
    layer.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&layer, 1);
    return s;
  }();
  return *state;
}

const char* PowerCutVfs::RealVfsName() {
  Install();
  return real->zName;
}

void PowerCutVfs::Forget() {
  std::lock_guard lock(mutex_);
  images_.clear();
  cut_.clear();
  cutTaken_ = false;
  cutAt_ = 0;
}

void PowerCutVfs::Arm(std::uint64_t at, bool tear) {
  std::lock_guard lock(mutex_);
  // With operations_ at 100 and `at` 3, cutAt_ is 103 and the third operation from now fires. An
  // `at` of 0 does not fire, since the count is raised before it is compared.
  cutAt_ = operations_ + at;
  tear_ = tear;
}

bool PowerCutVfs::Cut() {
  std::lock_guard lock(mutex_);
  return cutTaken_;
}

// mutex_ is not recursive, so `f` must not call back into this class or write to a database on
// this layer, or it deadlocks.
void PowerCutVfs::Locked(const std::function<void(bool)>& f) {
  std::lock_guard lock(mutex_);
  f(cutTaken_);
}

// Callers hold mutex_ and call this before they change an image, so the armed write is not among
// the frozen bytes and an armed sync makes nothing durable. Once cutTaken_ is set, later
// operations leave cut_ alone.
void PowerCutVfs::CountLocked() {
  ++operations_;
  if (cutTaken_ || cutAt_ == 0 || operations_ != cutAt_) return;
  cutTaken_ = true;
  for (const auto& [name, image] : images_) cut_[name] = image.flushed;
  if (!tear_) return;
  // The most recent write that no flush covered lands half-way, on a 512-byte boundary.
  const Image* last = nullptr;
  const std::string* lastName = nullptr;
  for (const auto& [name, image] : images_)
    if (image.hasUnflushed && (!last || image.lastSequence > last->lastSequence)) {
      last = &image;
      lastName = &name;
    }
  if (!last) return;
  // A 4096-byte write lands its first 2048 bytes; one of 1000 bytes lands none, as 1000 / 2 / 512
  // is 0.
  const std::size_t half = last->lastData.size() / 2 / 512 * 512;
  Put(cut_[*lastName], last->lastData.data(), half, last->lastOffset);
}

void PowerCutVfs::OnOpen(const std::string& name) {
  std::lock_guard lock(mutex_);
  // An image that already exists is kept, so a second connection opening the same file does not
  // reset it.
  images_.try_emplace(name);
}

void PowerCutVfs::OnWrite(const std::string& name, const void* data, int amount,
                          std::int64_t offset) {
  std::lock_guard lock(mutex_);
  CountLocked();
  Image& image = images_[name];
  Put(image.written, data, static_cast<std::size_t>(amount), offset);
  image.hasUnflushed = true;
  image.lastOffset = offset;
  image.lastData.assign(static_cast<const char*>(data), static_cast<std::size_t>(amount));
  image.lastSequence = operations_;
}

void PowerCutVfs::OnTruncate(const std::string& name, std::int64_t size) {
  std::lock_guard lock(mutex_);
  CountLocked();
  images_[name].written.resize(static_cast<std::size_t>(size));
}

void PowerCutVfs::OnSync(const std::string& name) {
  std::lock_guard lock(mutex_);
  CountLocked();
  Image& image = images_[name];
  image.flushed = image.written;
  image.hasUnflushed = false;
}

void PowerCutVfs::OnDelete(const std::string& name) {
  std::lock_guard lock(mutex_);
  // A deletion counts as durable at once and is not an operation: a later cut lacks the file,
  // while an earlier one still holds it in cut_.
  images_.erase(name);
}

bool PowerCutVfs::WriteCut(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::lock_guard lock(mutex_);
  if (!cutTaken_) return false;
  // The trailing slash keeps /tmp/ab/x out when `from` is /tmp/a.
  const std::string prefix = from.string() + "/";
  for (const auto& [name, image] : cut_) {
    if (name.rfind(prefix, 0) != 0) continue;
    std::ofstream out(to / name.substr(prefix.size()), std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
  }
  return true;
}

}  // namespace testing_support
