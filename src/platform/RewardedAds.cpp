/*
 * Simulates advertisements by posting each outcome to the main thread, with ready_ linking a
 * filled load to one Show.
 */
#include "platform/RewardedAds.h"

#include "engine/MainThread.h"
#include "engine/Runtime.h"

namespace platform {

void RewardedAds::Load(const std::string& unitId, std::function<void(bool loaded)> loaded) {
  unitId_ = unitId;
  ready_ = false;
  int generation = ++generation_;
  bool filled = fill_;
  engine::MainThread::Post([this, generation, filled, loaded = std::move(loaded)] {
    // After two quick loads numbered 1 and 2, the first post sees 1 against 2 and returns without
    // calling its handler.
    if (generation != generation_) return;
    ready_ = filled;
    if (loaded) loaded(filled);
  });
}

bool RewardedAds::Show(std::function<void()> impression, std::function<void()> closed) {
  if (!ready_) return false;
  // Cleared before posting, so a second Show cannot reuse the same advertisement.
  ready_ = false;
  engine::MainThread::Post([this, impression = std::move(impression), closed = std::move(closed)] {
    ++impressions_;
    if (impression) impression();
    if (closed) closed();
  });
  return true;
}

RewardedAds& Ads() {
  return engine::Runtime::Current()->Service<RewardedAds>();
}

}  // namespace platform
