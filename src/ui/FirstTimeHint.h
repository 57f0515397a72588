#pragma once
// A one-line hint of how to play a game, shown the first time the game opens on this device: it
// goes at the player's first press or after a few seconds, and the preference `key` keeps it
// from coming back. In a recorded match it shows at every start, so that the match's screens
// depend on its log alone.

#include <string>

#include "engine/Component.h"

namespace ui {

class FirstTimeHint : public engine::Component {
 public:
  /// The preference that records the hint as shown (1).
  std::string key;
  /// Seconds the hint stays without a press.
  float seconds = 6;

  /// Outside a match: hides the hint when it was shown before, otherwise records it as shown now.
  /// In a match: leaves it shown.
  void Start() override;
  /// Hides the hint at the first press or once its time is up.
  void Update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace ui
