#pragma once
// The rewarded-advertisement controller of the hub: loads an advertisement when it starts, shows
// it on request, adds each recorded impression to the hub's watched-advertisement counter, and
// loads the next advertisement when the shown one is closed. Its unit is the setting ad_unit_id.

#include "engine/Component.h"

namespace hub {

class RewardedAdController : public engine::Component {
 public:
  engine::GameObject* loadingState = nullptr;  // shown while an advertisement loads
  engine::GameObject* readyState = nullptr;    // shown while one is ready to be watched
  engine::GameObject* failedState = nullptr;   // shown when none could be loaded

  void Start() override;
  /// Shows the loaded advertisement; when none is ready logs "Rewarded ad is not ready yet." and,
  /// after a failed load, tries to load again.
  void ShowAd();

 private:
  void LoadAd();
  void ShowState(engine::GameObject* state);
  bool loading_ = false;
};

}  // namespace hub
