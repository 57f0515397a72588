#pragma once
// A match's input log: the setup it was played under, the time step of every frame and the
// player's input that reached each frame. With the game code of the same version, a log replays
// to the same match, frame for frame.
//
// Binary encoding (all integers little-endian, floats IEEE 754):
//   offset 0   4 bytes  magic "CVXL"
//   offset 4   u8       log format version (kLogFormat); any other value is refused
//   offset 5   u32      game version the log was recorded with (MatchSetup::version)
//   offset 9   u64      seed
//   offset 17  u8       game (replay::Game)
//   offset 18  u8       mode (replay::Mode)
//   offset 19  i32      stake
//   offset 23  u8       flags: bit 0 hardsit, bit 1 veteran; other bits must be 0
//   offset 24  f64      the run's game time when the match began (its clock before the first
//                       frame; the match's own clock starts at its seed's StartClock whatever
//                       this reads, so it only places the run's clock for the replay)
//   offset 32  f64      unscaled time then
//   offset 40  f64      fixed-step time then
//   offset 48  f64      fixed-step time accumulated and not yet stepped, in [0, 0.02) (0 from the
//                       recorder, which begins the match's step schedule afresh)
//   offset 56  u64      frames begun before the match
//   offset 64  u8       1 when the pointer was held down then, else 0
//   offset 65  f32, f32 the pointer's position then
//   offset 73  u32      frame count N (at most kMaxFrames)
//   then N frames, each:
//     u8       head: bit 7 set when a new time step follows (the first frame must carry one;
//              without it the previous frame's step repeats), bits 0..6 the event count E (at
//              most kMaxEventsPerFrame)
//     [f64]    the frame's time step in seconds, in [kShortestStep, kLongestStep]
//     E events, each:
//       u8     kind: 0 pointer down, 1 pointer move, 2 pointer up, 3 button click
//       kinds 0..2: f32 x, f32 y (screen pixels, finite, |v| <= kLargestCoordinate)
//       kind 3: u8 length L (1..kLongestPath), then L bytes of the button's object path
//   nothing after the last frame.
// The whole game time (the sum of the steps) is at most kMaxGameSeconds; the times at the start are
// finite, not negative and at most kLatestStart. The clock's fixed step (0.02 s), frame cap and
// time scale (1) are the engine's own and not written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "replay/MatchSetup.h"

namespace replay {

inline constexpr std::uint8_t kLogFormat = 1;
inline constexpr double kShortestStep = 1.0 / 240;
inline constexpr double kLongestStep = 1.0 / 15;
inline constexpr std::uint32_t kMaxFrames = 240 * 60 * 10;
inline constexpr double kMaxGameSeconds = 600;
inline constexpr std::size_t kMaxEventsPerFrame = 32;
inline constexpr std::size_t kLongestPath = 255;
inline constexpr float kLargestCoordinate = 100000;
inline constexpr double kLatestStart = 1e9;

/// The clock and pointer as the match found them: a replay starts from the same state.
struct MatchStart {
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  std::uint64_t frameCount = 0;
  bool held = false;
  engine::Vector2 pointer;
};

struct LogFrame {
  double dt = 0;
  std::vector<engine::InputState::Event> events;
};

struct MatchLog {
  MatchSetup setup;
  MatchStart start;
  std::vector<LogFrame> frames;

  /// The sum of the frames' time steps.
  double GameSeconds() const;
};

/// The bytes of a log (see the format above). Events beyond the per-frame bound, and paths
/// longer than kLongestPath, are not written: the recorder never makes them.
std::string EncodeLog(const MatchLog& log);

/// A decoded log, or the reason the bytes are refused (wrong magic or format version, a field
/// out of its bounds, truncated or trailing bytes). Never reads outside `bytes`, and allocates
/// no more than the bytes can describe.
struct DecodedLog {
  std::optional<MatchLog> log;
  std::string error;
};
DecodedLog DecodeLog(std::string_view bytes);

}  // namespace replay
