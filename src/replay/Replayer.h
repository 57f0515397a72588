#pragma once
// Plays a log back headless: on a fresh runtime the log's setup becomes the current match, the
// caller's builder loads the match's scene, and every frame of the log runs with exactly its
// time step and its events (clicks first, as they came between frames, then the pointer events
// for the frame's input). The outcome is what the game reported to the current match.

#include <cstdint>
#include <functional>

#include "replay/CurrentMatch.h"
#include "replay/MatchLog.h"

namespace replay {

struct ReplayResult {
  Outcome outcome = Outcome::Playing;  // Playing: the log ended before the match did
  std::int32_t score = 0;
  std::uint32_t framesRun = 0;
};

/// Replays `log` on the live runtime, which must be fresh (no scene loaded yet): loadScene loads
/// the match's scene on it (for instance with Runtime::LoadSceneNow). Frames after the one in
/// which the match ended are not run.
ReplayResult Replay(const MatchLog& log, const std::function<void()>& loadScene);

}  // namespace replay
