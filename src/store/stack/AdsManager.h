#pragma once
// The stack game's advertising facade. This app shows the stack game no advertisements: every
// request is accepted and answered by neither of its handlers.

#include <functional>

namespace stack {

class AdsManager {
 public:
  /// Asks for a rewarded advertisement; onSuccess or onFailure would follow its outcome, and in
  /// this app neither runs.
  static void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFailure);
};

}  // namespace stack
