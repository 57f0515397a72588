#pragma once
// Records the match the app is about to play. Make one when the ticket's setup is known and just
// before the match's scene is loaded (LoadScene); it makes the setup the current match at once
// and, as that scene loads, starts the match's clock (Match::StartClockAt) and its physics step
// schedule afresh (nothing of the time stepped before is carried over); it records every frame
// from the first one after that load: the frame's time step
// (narrowed to the steps a log allows while recording) and the player's pointer events and
// button clicks. The recording ends at Finish or when the next scene loads.

#include <cstdint>
#include <string>

#include "replay/MatchLog.h"

namespace replay {

class Recorder {
 public:
  /// Begins the match under `setup` on the live runtime (see BeginMatch).
  explicit Recorder(const MatchSetup& setup);
  /// Stops recording; ends the current match when it is still this recorder's.
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  /// Stops recording (when not yet stopped) and answers the log's bytes (EncodeLog). Later calls
  /// answer the same bytes. Call it once the match has ended, after its last frame.
  std::string Finish();
  /// The log recorded so far.
  const MatchLog& log() const { return log_; }
  /// True while frames are being recorded.
  bool recording() const { return frameListener_ != 0; }

 private:
  void Stop();

  MatchLog log_;
  std::uint64_t match_ = 0;  // the serial of the match this recorder began
  int sceneListener_ = 0;
  int frameListener_ = 0;
  int scenesSeen_ = 0;
  double shortestStep_ = 0, longestStep_ = 0;  // the clock's bounds before recording
};

}  // namespace replay
