#pragma once
// What the server and a verifier worker (corvex-verify) say to each other over a pipe pair.
// Request: u32 little-endian length L (1..kLargestLog), then the L bytes of a match log.
// Answer: u8 verdict (0 the log ended before the match did, 1 win, 2 loss, 3 refused), i32 score,
// u32 frames replayed, u16 length R (at most kLongestReason), then R bytes of the reason a log
// was refused. A worker answers every request in order and ends at the end of its input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace replay {

inline constexpr std::uint32_t kLargestLog = 16u << 20;
inline constexpr std::size_t kLongestReason = 512;
inline constexpr std::size_t kAnswerHeadBytes = 11;

enum class Verdict : std::uint8_t { Unfinished = 0, Win = 1, Loss = 2, Refused = 3 };

struct WorkerAnswer {
  Verdict verdict = Verdict::Refused;
  std::int32_t score = 0;
  std::uint32_t frames = 0;
  std::string reason;
};

/// The request's length prefix for a log of this many bytes.
std::string RequestHead(std::uint32_t logBytes);
/// The length a request's 4-byte head announces.
std::uint32_t RequestLength(std::string_view head);
/// The answer's bytes (a longer reason is cut to kLongestReason).
std::string EncodeAnswer(const WorkerAnswer& answer);
/// Reads an answer's fixed head: its fields but the reason, and the reason's length; none when
/// the verdict is unknown or the reason too long.
std::optional<WorkerAnswer> DecodeAnswerHead(std::string_view head, std::size_t& reasonBytes);

}  // namespace replay
