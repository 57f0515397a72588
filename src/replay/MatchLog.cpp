/*
 * Turns a match log into its binary form and back. EncodeLog writes a fixed header and then the
 * frames through Writer, leaving out a time step that repeats. DecodeLog reads the same fields in
 * the same order through Reader, checks each bound before it relies on the value, and answers
 * either a whole log or the reason for refusing. The two must change together, and a change of
 * layout needs a new kLogFormat.
 */
#include "replay/MatchLog.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace replay {
namespace {

constexpr char kMagic[4] = {'C', 'V', 'X', 'L'};
constexpr std::uint8_t kNewStep = 0x80;
constexpr std::uint8_t kCountMask = 0x7f;
constexpr std::uint8_t kHardsit = 1, kVeteran = 2;
// Magic included: the frame count starts at offset 73 and takes 4 bytes, giving 77. It must follow
// any change to the header fields.
constexpr std::size_t kHeaderBytes = 77;
constexpr double kFixedStep = 0.02;
// A frame that repeats the step and has no events is its head byte alone.
constexpr std::size_t kSmallestFrameBytes = 1;
constexpr std::uint64_t kMaxStartFrames = std::uint64_t{1} << 53;
// Steps are compared with a little slack: a step of exactly 1/240 s written as a double must pass.
constexpr double kStepSlack = 1e-9;

using Kind = engine::InputState::EventKind;

class Writer {
 public:
  void Bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
  template <class T>
  void Le(T v) {
    using U = std::make_unsigned_t<T>;
    // Going through the unsigned type keeps the shifts well defined for negative values, and
    // shifting rather than copying memory makes the bytes the same on any host.
    auto u = static_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
  }
  void F32(float f) { Le(std::bit_cast<std::uint32_t>(f)); }
  void F64(double d) { Le(std::bit_cast<std::uint64_t>(d)); }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view b) : bytes_(b) {}
  // Subtracting cannot wrap, because at_ never passes the size; adding n to at_ could overflow for
  // a huge n.
  bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  std::size_t left() const { return bytes_.size() - at_; }
  template <class T>
  bool Le(T& v) {
    // A failed read leaves both the value and the position untouched.
    if (!Has(sizeof(T))) return false;
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes_[at_ + i]))
           << (8 * i);
    at_ += sizeof(T);
    v = static_cast<T>(u);
    return true;
  }
  bool F32(float& f) {
    std::uint32_t u = 0;
    if (!Le(u)) return false;
    f = std::bit_cast<float>(u);
    return true;
  }
  bool F64(double& d) {
    std::uint64_t u = 0;
    if (!Le(u)) return false;
    d = std::bit_cast<double>(u);
    return true;
  }
  bool Text(std::size_t n, std::string& s) {
    if (!Has(n)) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool SaneCoordinate(float v) {
  // The finite test refuses NaN and infinities, whose bit patterns a log can carry as well as any
  // other float.
  return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate;
}

DecodedLog Refuse(std::string why) {
  return {std::nullopt, std::move(why)};
}

}  // namespace

double MatchLog::GameSeconds() const {
  double sum = 0;
  for (const LogFrame& f : frames) sum += f.dt;
  return sum;
}

std::string EncodeLog(const MatchLog& log) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Le(kLogFormat);
  const MatchSetup& s = log.setup;
  w.Le(s.version);
  w.Le(s.seed);
  w.Le(static_cast<std::uint8_t>(s.game));
  w.Le(static_cast<std::uint8_t>(s.mode));
  w.Le(s.stake);
  w.Le(static_cast<std::uint8_t>((s.hardsit ? kHardsit : 0) | (s.veteran ? kVeteran : 0)));
  const MatchStart& start = log.start;
  w.F64(start.time);
  w.F64(start.unscaledTime);
  w.F64(start.fixedTime);
  w.F64(start.fixedAccumulator);
  w.Le(start.frameCount);
  w.Le(static_cast<std::uint8_t>(start.held ? 1 : 0));
  w.F32(start.pointer.x);
  w.F32(start.pointer.y);
  w.Le(static_cast<std::uint32_t>(log.frames.size()));
  // No valid step is negative, so the first frame always differs and writes its step.
  double previous = -1;
  for (const LogFrame& f : log.frames) {
    // The head byte holds the event count and comes before the events, so they are filtered first
    // and written afterwards. The pointers stay valid because the log is not changed meanwhile.
    std::vector<const engine::InputState::Event*> kept;
    for (const auto& e : f.events)
      if (kept.size() < kMaxEventsPerFrame &&
          (e.kind != Kind::Click || (!e.path.empty() && e.path.size() <= kLongestPath)))
        kept.push_back(&e);
    // Exact comparison is intended: a step that differs in the last bit must be written, or the
    // replay would drift from the match.
    const bool newStep = f.dt != previous;
    // The count is at most 32, so it never reaches bit 7. A new step with one click on path "A"
    // gives head 0x81, 8 bytes of step, then kind, length and one path byte: 12 bytes in all.
    w.Le(static_cast<std::uint8_t>((newStep ? kNewStep : 0) | kept.size()));
    if (newStep) w.F64(f.dt);
    previous = f.dt;
    for (const auto* e : kept) {
      w.Le(static_cast<std::uint8_t>(e->kind));
      if (e->kind == Kind::Click) {
        w.Le(static_cast<std::uint8_t>(e->path.size()));
        w.Bytes(e->path.data(), e->path.size());
      } else {
        w.F32(e->position.x);
        w.F32(e->position.y);
      }
    }
  }
  return std::move(w.out);
}

DecodedLog DecodeLog(std::string_view bytes) {
  // With the whole header known to be present, the header reads below cannot fail, so their
  // results are not tested.
  if (bytes.size() < kHeaderBytes) return Refuse("the log is truncated");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return Refuse("not a match log");
  Reader r(bytes.substr(sizeof kMagic));
  std::uint8_t format = 0, game = 0, mode = 0, flags = 0;
  std::uint32_t frameCount = 0;
  MatchLog log;
  MatchSetup& s = log.setup;
  r.Le(format);
  // Checked before the other fields are judged, since their layout is only known for this format.
  if (format != kLogFormat)
    return Refuse("log format " + std::to_string(format) + " is not " + std::to_string(kLogFormat));
  r.Le(s.version);
  r.Le(s.seed);
  r.Le(game);
  r.Le(mode);
  r.Le(s.stake);
  r.Le(flags);
  MatchStart& start = log.start;
  std::uint8_t held = 0;
  r.F64(start.time);
  r.F64(start.unscaledTime);
  r.F64(start.fixedTime);
  r.F64(start.fixedAccumulator);
  r.Le(start.frameCount);
  r.Le(held);
  r.F32(start.pointer.x);
  r.F32(start.pointer.y);
  r.Le(frameCount);
  // Range checks come before the casts below, so no enum ever holds a value without a name.
  if (game < static_cast<std::uint8_t>(Game::Dunk) || game > static_cast<std::uint8_t>(Game::Stack))
    return Refuse("unknown game");
  if (mode < static_cast<std::uint8_t>(Mode::Staked) ||
      mode > static_cast<std::uint8_t>(Mode::Free))
    return Refuse("unknown mode");
  if (flags & ~(kHardsit | kVeteran)) return Refuse("unknown flags");
  s.game = static_cast<Game>(game);
  s.mode = static_cast<Mode>(mode);
  s.hardsit = flags & kHardsit;
  s.veteran = flags & kVeteran;
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  for (double t : {start.time, start.unscaledTime, start.fixedTime})
    if (!(t >= 0 && t <= kLatestStart)) return Refuse("a start time out of bounds");
  if (!(start.fixedAccumulator >= 0 && start.fixedAccumulator < kFixedStep))
    return Refuse("a start time out of bounds");
  if (start.frameCount > kMaxStartFrames) return Refuse("a start time out of bounds");
  if (held > 1) return Refuse("unknown pointer state");
  start.held = held == 1;
  if (!SaneCoordinate(start.pointer.x) || !SaneCoordinate(start.pointer.y))
    return Refuse("a pointer position out of bounds");
  if (frameCount > kMaxFrames) return Refuse("too many frames");
  // Keeps the reserve below in proportion to the input: a header claiming 144000 frames with 10
  // bytes behind it is refused before anything is allocated.
  if (frameCount > r.left() / kSmallestFrameBytes) return Refuse("the log is truncated");
  log.frames.reserve(frameCount);
  // The negative dt means no step has been read yet; later frames without a step of their own
  // reuse the last one.
  double dt = -1, total = 0;
  for (std::uint32_t i = 0; i < frameCount; ++i) {
    std::uint8_t head = 0;
    if (!r.Le(head)) return Refuse("the log is truncated");
    if (head & kNewStep) {
      if (!r.F64(dt)) return Refuse("the log is truncated");
      if (!(dt >= kShortestStep - kStepSlack && dt <= kLongestStep + kStepSlack))
        return Refuse("frame " + std::to_string(i) + " has a time step out of bounds");
    } else if (dt < 0) {
      return Refuse("the first frame carries no time step");
    }
    total += dt;
    // Tested on every frame, so an overlong log is refused without decoding the rest.
    if (total > kMaxGameSeconds) return Refuse("the match is too long");
    // Seven bits can say up to 127, so the limit of 32 still needs its own test.
    const std::size_t count = head & kCountMask;
    if (count > kMaxEventsPerFrame) return Refuse("too many events in a frame");
    LogFrame frame{dt, {}};
    frame.events.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      std::uint8_t kind = 0;
      if (!r.Le(kind)) return Refuse("the log is truncated");
      engine::InputState::Event e{Kind::Down, {}, {}};
      if (kind > static_cast<std::uint8_t>(Kind::Click)) return Refuse("unknown event kind");
      e.kind = static_cast<Kind>(kind);
      if (e.kind == Kind::Click) {
        std::uint8_t length = 0;
        if (!r.Le(length)) return Refuse("the log is truncated");
        // The upper limit needs no test, as one byte cannot exceed kLongestPath (255).
        if (length == 0) return Refuse("a click without a path");
        if (!r.Text(length, e.path)) return Refuse("the log is truncated");
      } else {
        if (!r.F32(e.position.x) || !r.F32(e.position.y)) return Refuse("the log is truncated");
        if (!SaneCoordinate(e.position.x) || !SaneCoordinate(e.position.y))
          return Refuse("a pointer position out of bounds");
      }
      frame.events.push_back(std::move(e));
    }
    log.frames.push_back(std::move(frame));
  }
  // Requiring the end here means that extra data cannot ride along unnoticed in an accepted log.
  if (r.left() != 0) return Refuse("bytes after the last frame");
  return {std::move(log), {}};
}

}  // namespace replay
