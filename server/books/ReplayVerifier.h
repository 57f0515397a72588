#pragma once
// The verifier the books ask: each log is replayed by a verifier worker (corvex-verify, the
// games' own code built headless), one of a small pool of long-lived processes this server
// starts and feeds over a socket pair (replay/VerifyProtocol.h). A worker that crashes, answers
// nonsense or takes longer than the replay's time limit is killed and replaced, and that log is
// refused; the server itself never runs game code. Every instance of the server keeps its own
// pool and verifies its own calls.

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/books/MatchVerifier.h"

namespace server {

class ReplayVerifier final : public MatchVerifier {
 public:
  struct Options {
    std::string worker = DefaultWorker();  // the worker program
    int workers = 2;                       // at most this many replays at once
    double replaySeconds = 10;             // wall time one replay may take
    /// The only game version its worker replays (the browser build's worker: the version with
    /// replay::kWebBuild set).
    std::uint32_t version = replay::kGameVersion;
  };

  explicit ReplayVerifier(Options options);
  /// Ends every worker.
  ~ReplayVerifier() override;
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;

  /// Refuses a log that does not decode, was recorded under another setup than the ticket's or by
  /// another version of the game code, or whose replay fails; otherwise answers the replay's
  /// outcome (a log that ends before its match did is a loss) and the log's game time. Waits for
  /// a free worker when all are busy.
  VerifiedMatch Verify(const replay::MatchSetup& setup, std::string_view log) override;
  /// Its own version, when its worker program is there to run.
  bool Replays(std::uint32_t version) const override;

  /// corvex-verify in the folder of the running program.
  static std::string DefaultWorker();

 private:
  struct Worker {
    pid_t pid = -1;
    int fd = -1;  // our end of the socket pair
  };

  /// A free worker: an idle one, else a new one when fewer than options_.workers exist (none
  /// when it cannot be started), else waits for one to come back.
  std::optional<Worker> Take();
  /// Returns a healthy worker to the pool, or ends a failed one and frees its place.
  void Give(Worker w, bool healthy);
  std::optional<Worker> Spawn() const;
  static void End(Worker& w);

  Options options_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Worker> idle_;
  int running_ = 0;  // workers that exist, idle or busy
};

}  // namespace server
