// The log's bytes: what is written reads back the same, and every byte string the recorder would
// not write is refused with a reason, never read past its end.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "replay/MatchLog.h"
#include "shell/VerifyWorker.h"

namespace {

using Kind = engine::InputState::EventKind;
using replay::DecodeLog;
using replay::EncodeLog;
using replay::MatchLog;

// Tests the match log's encoding by round trip, by fixed byte offsets and by damage. Sample()
// builds one small valid log, which EncodeLog() turns into bytes; DecodeLog() must restore it
// field by field or, once a byte is changed or cut off, return no log. The damage table depends on
// the sample's exact layout, so a new or resized field, or a different first frame, shifts the
// offsets used there. The last test goes through the verifier, which also refuses a log from
// another game version.
MatchLog Sample() {
  MatchLog log;
  log.setup = {0x0102030405060708ull, replay::Game::Tower, replay::Mode::Diamond, 0, true, false,
               replay::kGameVersion};
  // The three clock values differ from each other, so fields swapped in encoding or decoding would
  // show up.
  log.start = {12.5, 13.25, 12.48, 0.015, 777, true, {300, 700}};
  log.frames.push_back({1.0 / 60, {{Kind::Down, {540, 900}, {}}}});
  // The same step as the frame before, so this covers a frame that stores events but no step of
  // its own.
  log.frames.push_back({1.0 / 60, {{Kind::Move, {530.5f, 700}, {}}}});
  log.frames.push_back({1.0 / 30, {}});
  log.frames.push_back({1.0 / 30, {{Kind::Up, {530.5f, 700}, {}}, {Kind::Click, {}, "UI/Play"}}});
  return log;
}

// Doubles are compared exactly, since the log must give back the same bits for a replay to match.
void ExpectSame(const MatchLog& a, const MatchLog& b) {
  EXPECT_EQ(a.setup.seed, b.setup.seed);
  EXPECT_EQ(a.setup.game, b.setup.game);
  EXPECT_EQ(a.setup.mode, b.setup.mode);
  EXPECT_EQ(a.setup.stake, b.setup.stake);
  EXPECT_EQ(a.setup.hardsit, b.setup.hardsit);
  EXPECT_EQ(a.setup.veteran, b.setup.veteran);
  EXPECT_EQ(a.setup.version, b.setup.version);
  EXPECT_EQ(a.start.time, b.start.time);
  EXPECT_EQ(a.start.unscaledTime, b.start.unscaledTime);
  EXPECT_EQ(a.start.fixedTime, b.start.fixedTime);
  EXPECT_EQ(a.start.fixedAccumulator, b.start.fixedAccumulator);
  EXPECT_EQ(a.start.frameCount, b.start.frameCount);
  EXPECT_EQ(a.start.held, b.start.held);
  EXPECT_EQ(a.start.pointer, b.start.pointer);
  // Fatal, because the loop indexes both logs by the first one's size. It returns only from this
  // helper, not from the calling test.
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    EXPECT_EQ(a.frames[i].dt, b.frames[i].dt) << i;
    ASSERT_EQ(a.frames[i].events.size(), b.frames[i].events.size()) << i;
    for (std::size_t k = 0; k < a.frames[i].events.size(); ++k) {
      const auto &x = a.frames[i].events[k], &y = b.frames[i].events[k];
      EXPECT_EQ(x.kind, y.kind);
      EXPECT_EQ(x.position, y.position);
      EXPECT_EQ(x.path, y.path);
    }
  }
}

TEST(MatchLog, ReadsBackWhatItWrote) {
  const MatchLog log = Sample();
  const std::string bytes = EncodeLog(log);
  const replay::DecodedLog back = DecodeLog(bytes);
  ASSERT_TRUE(back.log) << back.error;
  ExpectSame(*back.log, log);
  // Two frames of 1/60 and two of 1/30 add up to 0.1 seconds.
  EXPECT_DOUBLE_EQ(back.log->GameSeconds(), 2.0 / 60 + 2.0 / 30);
  // A frame repeating its predecessor's step costs one byte.
  MatchLog idle = log;
  idle.frames.push_back({1.0 / 30, {}});
  // The extra frame has no events and the same 1/30 step as the last one, leaving only its head
  // byte.
  EXPECT_EQ(EncodeLog(idle).size(), bytes.size() + 1);
  // The byte layout of the head is the documented one.
  EXPECT_EQ(bytes.substr(0, 4), "CVXL");
  EXPECT_EQ(bytes[4], static_cast<char>(replay::kLogFormat));
  // The sample's seed ends in 08, so a little-endian encoding puts that byte first.
  EXPECT_EQ(bytes[9], '\x08');   // the seed, little-endian
  EXPECT_EQ(bytes[17], '\x03');  // tower
  EXPECT_EQ(bytes[23], '\x01');  // hardsit
}

// Overwrites eight existing bytes, lowest first, as the log stores a double. The string must
// already reach at least at + 8.
void PutF64(std::string& b, std::size_t at, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

// The frame count fills bytes 73 to 76. From 77 come the head byte, the eight-byte step at 78, the
// first event's kind at 86 and its position at 87. In the head byte, 0x80 marks a stored step and
// the low seven bits count the events.
constexpr std::size_t kFirstFrame = 77;  // the head of the first frame

TEST(MatchLog, RefusesWhatTheRecorderWouldNotWrite) {
  const std::string good = EncodeLog(Sample());
  struct Case {
    const char* name;
    std::function<void(std::string&)> change;
    const char* reason;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The reasons are matched exactly, so each change must break the rule that the decoder meets
  // first. Raising the count at byte 73 from 4 to 5 makes it look for a fifth frame and run out of
  // bytes, while 0x7f in the count's top byte is refused as too many frames.
  const Case cases[] = {
      {"another magic", [](std::string& b) { b[0] = 'X'; }, "not a match log"},
      {"another format", [](std::string& b) { b[4] = 2; }, "log format 2 is not 1"},
      {"unknown game", [](std::string& b) { b[17] = 9; }, "unknown game"},
      {"unknown mode", [](std::string& b) { b[18] = 0; }, "unknown mode"},
      {"unknown flags", [](std::string& b) { b[23] = 4; }, "unknown flags"},
      {"a negative start", [](std::string& b) { PutF64(b, 24, -1); }, "a start time out of bounds"},
      {"a start that is not a number", [nan](std::string& b) { PutF64(b, 40, nan); },
       "a start time out of bounds"},
      {"a full accumulator", [](std::string& b) { PutF64(b, 48, 0.02); },
       "a start time out of bounds"},
      {"a pointer state", [](std::string& b) { b[64] = 2; }, "unknown pointer state"},
      {"a step too short", [](std::string& b) { PutF64(b, kFirstFrame + 1, 1.0 / 300); },
       "frame 0 has a time step out of bounds"},
      {"a step too long", [](std::string& b) { PutF64(b, kFirstFrame + 1, 1.0 / 10); },
       "frame 0 has a time step out of bounds"},
      {"a step that is not a number", [nan](std::string& b) { PutF64(b, kFirstFrame + 1, nan); },
       "frame 0 has a time step out of bounds"},
      {"a first frame without a step", [](std::string& b) { b[kFirstFrame] &= 0x7f; },
       "the first frame carries no time step"},
      {"too many events", [](std::string& b) { b[kFirstFrame] = static_cast<char>(0x80 | 33); },
       "too many events in a frame"},
      {"an unknown event", [](std::string& b) { b[kFirstFrame + 9] = 4; }, "unknown event kind"},
      {"a position far off",
       [](std::string& b) {
         // Written over the x of the first event's position.
         const float far = 1e6f;
         std::memcpy(&b[kFirstFrame + 10], &far, 4);
       },
       "a pointer position out of bounds"},
      {"more frames than written", [](std::string& b) { b[73] = 5; }, "the log is truncated"},
      {"too many frames", [](std::string& b) { b[76] = 0x7f; }, "too many frames"},
      {"a byte after the end", [](std::string& b) { b.push_back(0); },
       "bytes after the last frame"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    std::string bytes = good;
    c.change(bytes);
    const replay::DecodedLog d = DecodeLog(bytes);
    EXPECT_FALSE(d.log) << c.name;
    EXPECT_EQ(d.error, c.reason) << c.name;
  }
  // Every cut of a good log is refused.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(DecodeLog(std::string_view(good).substr(0, n)).log) << n << " bytes";
}

TEST(MatchLog, RefusesAMatchLongerThanTenMinutes) {
  MatchLog log = Sample();
  // One frame more than fills the allowed time at 1/15 second each; for 600 seconds that is 9001
  // frames. The step itself has to be within bounds, or the log would be refused for that instead.
  log.frames.assign(static_cast<std::size_t>(replay::kMaxGameSeconds * 15) + 1, {1.0 / 15, {}});
  EXPECT_EQ(DecodeLog(EncodeLog(log)).error, "the match is too long");
}

TEST(MatchLog, TheVerifierRefusesAnotherGameVersionAndGarbage) {
  MatchLog log = Sample();
  // The log is otherwise well formed, so the version alone causes the refusal.
  log.setup.version = replay::kGameVersion + 1;
  const replay::WorkerAnswer other = shell::VerifyLogBytes(EncodeLog(log));
  EXPECT_EQ(other.verdict, replay::Verdict::Refused);
  EXPECT_EQ(other.reason, "recorded with game version " + std::to_string(replay::kGameVersion + 1) +
                              ", this is " + std::to_string(replay::kGameVersion));
  EXPECT_EQ(shell::VerifyLogBytes("garbage").verdict, replay::Verdict::Refused);
  // Empty input counts as cut short, not as having the wrong magic.
  EXPECT_EQ(shell::VerifyLogBytes("").reason, "the log is truncated");
}

}  // namespace
