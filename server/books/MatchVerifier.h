#pragma once
// How the books learn a match's outcome: a verifier replays the recorded log headless under the
// ticket's setup with the same game code the app ran. The books pay only what a replay says.

#include <cstdint>
#include <string>
#include <string_view>

#include "replay/MatchSetup.h"

namespace server {

struct VerifiedMatch {
  enum class Kind { Win, Loss, Refused } kind = Kind::Refused;
  std::int32_t score = 0;
  double gameSeconds = 0;  // the sum of the log's frame steps
  std::string reason;      // why a log was refused (bad frame time, wrong version, undecodable...)
};

class MatchVerifier {
 public:
  virtual ~MatchVerifier() = default;
  /// Replays `log` under `setup`; never throws for a hostile log (it is refused instead). Safe to
  /// call from several threads at once.
  virtual VerifiedMatch Verify(const replay::MatchSetup& setup, std::string_view log) = 0;
  /// Whether logs of this game version can be replayed here at all; a ticket for a version that
  /// cannot would take a stake that no win could ever pay back.
  virtual bool Replays(std::uint32_t version) const { return version == replay::kGameVersion; }
};

}  // namespace server
