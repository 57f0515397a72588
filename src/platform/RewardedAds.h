#pragma once
// Rewarded advertisements of one advertisement unit, the way an advertising SDK offers them: load,
// then show; the shown advertisement records an impression and is closed. No advertising network
// is reachable from this build, so the service here simulates it: a load is filled (or refused,
// when tests or a headless run say so) in the next frame, and showing an advertisement records
// its impression and closes it in the frame after. Every handler runs on the main thread.

#include <functional>
#include <string>

namespace platform {

class RewardedAds {
 public:
  /// Starts loading an advertisement of the unit; loaded(true) runs in a later frame when one is
  /// ready, loaded(false) when none could be had. A load while one is in flight or ready replaces
  /// it.
  void Load(const std::string& unitId, std::function<void(bool loaded)> loaded);
  /// True while a loaded advertisement waits to be shown.
  bool ready() const { return ready_; }
  /// Shows the loaded advertisement: impression() and then closed() run in a later frame. False,
  /// with nothing shown, when none is ready.
  bool Show(std::function<void()> impression, std::function<void()> closed);
  /// Whether later loads are filled (true at start).
  void SetFill(bool filled) { fill_ = filled; }
  /// Impressions recorded so far, and the unit of the last load.
  int impressions() const { return impressions_; }
  const std::string& unitId() const { return unitId_; }

 private:
  bool fill_ = true;
  bool ready_ = false;
  int impressions_ = 0;
  int generation_ = 0;  // a newer load makes answers of older ones void
  std::string unitId_;
};

/// The live runtime's advertisement service.
RewardedAds& Ads();

}  // namespace platform
