#pragma once
// The claim rule of shop orders as one table of cases, run against corvex-server and against the
// in-memory double of it: an order is claimed by its owner once it is paid; the claim is answered
// again to that player until the shop completes the order; another player never sees it.

#include <vector>

namespace testing_support {

/// How a claim is answered, whatever speaks it: the service's statuses 200, 404 and 409.
enum class ClaimAnswer { Done, NotFound, Refused };

/// What happens between a player's first and second claim of the same order.
enum class ClaimMeanwhile { Nothing, TheCreditWritten, AWinWritten, Completed };

struct ClaimRuleCase {
  const char* name;
  const char* status;  // of the order at the shop
  ClaimMeanwhile meanwhile;
  bool byOther;  // the second claim comes from another player
  ClaimAnswer first, second;
};

inline const std::vector<ClaimRuleCase>& ClaimRuleCases() {
  using A = ClaimAnswer;
  using M = ClaimMeanwhile;
  static const std::vector<ClaimRuleCase> cases = {
      {"the same player, the gold not written yet (a lost answer)", "processing", M::Nothing, false,
       A::Done, A::Done},
      {"the same player after a win only: the claim is still unused", "processing", M::AWinWritten,
       false, A::Done, A::Done},
      {"the same player once the app wrote the credit", "processing", M::TheCreditWritten, false,
       A::Done, A::Done},
      {"the same player once the order is completed", "processing", M::Completed, false, A::Done,
       A::Refused},
      {"another player", "processing", M::Nothing, true, A::Done, A::NotFound},
      {"an unpaid order", "pending", M::Nothing, false, A::Refused, A::Refused},
  };
  return cases;
}

/// The HTTP status corvex-server answers a claim with.
inline int StatusOf(ClaimAnswer answer) {
  return answer == ClaimAnswer::Done ? 200 : answer == ClaimAnswer::NotFound ? 404 : 409;
}

}  // namespace testing_support
