// libFuzzer harness for the match log decoder the server runs on every result: any bytes must be
// decoded or refused, never crash, hang or read past their end; a decoded log must write back to
// the same bytes; and the worker's answer head must read or be refused.
//
//   scripts/fuzz 60 fuzz_match_log

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/MatchLog.h"
#include "replay/VerifyProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const replay::DecodedLog decoded = replay::DecodeLog(bytes);
  if (decoded.log) {
    // Every field read is one the writer writes back; only the step encoding may differ (a step
    // repeated without being marked is written shorter), so compare the decoded logs' bytes.
    const std::string again = replay::EncodeLog(*decoded.log);
    const replay::DecodedLog back = replay::DecodeLog(again);
    if (!back.log || replay::EncodeLog(*back.log) != again) __builtin_trap();
  } else if (decoded.error.empty()) {
    __builtin_trap();
  }
  std::size_t reasonBytes = 0;
  if (auto answer = replay::DecodeAnswerHead(bytes, reasonBytes))
    if (reasonBytes > replay::kLongestReason) __builtin_trap();
  return 0;
}
