/*
 * Discards both handlers, so a caller gets no outcome back.
 */
#include "store/stack/AdsManager.h"

namespace stack {

void AdsManager::ShowRewardedAd(std::function<void()>, std::function<void()>) {}

}  // namespace stack
