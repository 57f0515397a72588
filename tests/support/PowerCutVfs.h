#pragma once
// A SQLite file layer that knows what a power cut would leave on disk. It wraps the default VFS:
// every file still lives on the real file system, and beside each one it keeps two images, what
// has been written and what has been flushed (xSync). A cut, armed at the n-th write or flush,
// freezes the flushed images of every file at that instant (optionally tearing the last write
// that was not flushed, so half of it made it to disk), and WriteCut() lays them out as the files
// a machine would find after rebooting. Flushes are not passed on to the disk: the images are
// what counts, and the test runs at memory speed.
//
// Install() registers it as SQLite's default VFS for the process, so code that opens databases
// the usual way (the server's storage) runs on it unchanged. Thread-safe.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace testing_support {

class PowerCutVfs {
 public:
  /// The layer, registered as the default VFS on first use.
  static PowerCutVfs& Install();

  /// Forgets every file image and any cut, and disarms: call it before the files of a run are
  /// created (a file it has not seen created is taken to have started empty).
  void Forget();
  /// Arms a cut at the `at`-th write or flush from now (counting from 1); with `tear`, the last
  /// write not yet flushed lands half-way.
  void Arm(std::uint64_t at, bool tear);
  /// True once the armed cut has happened.
  bool Cut();
  /// Runs `f` under the layer's lock with whether the cut has happened, so that what `f` records
  /// (an acknowledgement) is ordered with the cut.
  void Locked(const std::function<void(bool cut)>& f);
  /// Writes what the cut left of every file below `from` into `to`, under the same names.
  /// False when no cut has happened.
  bool WriteCut(const std::filesystem::path& from, const std::filesystem::path& to);

  /// The real VFS's name, to open a database without this layer.
  static const char* RealVfsName();

  // The layer's callbacks (file and VFS methods) reach the state below.
  struct Image {
    std::string written, flushed;
    bool hasUnflushed = false;
    std::int64_t lastOffset = 0;
    std::string lastData;  // the last write since the last flush
    std::uint64_t lastSequence = 0;
  };
  void OnOpen(const std::string& name);
  void OnWrite(const std::string& name, const void* data, int amount, std::int64_t offset);
  void OnTruncate(const std::string& name, std::int64_t size);
  void OnSync(const std::string& name);
  void OnDelete(const std::string& name);

 private:
  PowerCutVfs() = default;
  void CountLocked();  // one operation; takes the cut when it is the armed one

  std::mutex mutex_;
  std::map<std::string, Image> images_;
  std::map<std::string, std::string> cut_;  // the flushed images frozen by the cut
  std::uint64_t operations_ = 0, cutAt_ = 0;
  bool tear_ = false, cutTaken_ = false;
};

}  // namespace testing_support
