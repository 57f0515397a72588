/*
 * Converts the pipe messages to and from little-endian bytes on any host, leaving the actual
 * reading and writing to the caller. An answer is decoded in two steps: the fixed head first,
 * whose length field then tells how many reason bytes still follow.
 */
#include "replay/VerifyProtocol.h"

#include <algorithm>

namespace replay {
namespace {

void PutLe(std::string& out, std::uint64_t v, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The caller must make sure that at + bytes lies inside the view. Going through unsigned char
// keeps a byte such as 0xf0 from sign-extending over the higher bytes.
std::uint64_t GetLe(std::string_view in, std::size_t at, std::size_t bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < bytes; ++i)
    v |= std::uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
  return v;
}

}  // namespace

std::string RequestHead(std::uint32_t logBytes) {
  std::string out;
  PutLe(out, logBytes, 4);
  return out;
}

std::uint32_t RequestLength(std::string_view head) {
  // A short head gives 0, which is outside the valid lengths; kLargestLog is not applied here.
  return head.size() < 4 ? 0 : static_cast<std::uint32_t>(GetLe(head, 0, 4));
}

std::string EncodeAnswer(const WorkerAnswer& a) {
  const std::size_t reason = std::min(a.reason.size(), kLongestReason);
  std::string out;
  PutLe(out, static_cast<std::uint8_t>(a.verdict), 1);
  // A negative score travels as its two's complement, so -1 is sent as four 0xff bytes and
  // DecodeAnswerHead casts it back.
  PutLe(out, static_cast<std::uint32_t>(a.score), 4);
  PutLe(out, a.frames, 4);
  PutLe(out, reason, 2);
  out.append(a.reason, 0, reason);
  return out;
}

std::optional<WorkerAnswer> DecodeAnswerHead(std::string_view head, std::size_t& reasonBytes) {
  if (head.size() < kAnswerHeadBytes) return std::nullopt;
  const auto verdict = static_cast<std::uint8_t>(GetLe(head, 0, 1));
  // Refused is the highest verdict, so this one comparison covers the range.
  if (verdict > static_cast<std::uint8_t>(Verdict::Refused)) return std::nullopt;
  reasonBytes = GetLe(head, 9, 2);
  if (reasonBytes > kLongestReason) return std::nullopt;
  WorkerAnswer a;
  a.verdict = static_cast<Verdict>(verdict);
  a.score = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLe(head, 1, 4)));
  a.frames = static_cast<std::uint32_t>(GetLe(head, 5, 4));
  return a;
}

}  // namespace replay
