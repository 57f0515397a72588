#pragma once
// What a dunk end picture adds when it is shown: its sound, and for a win the player's gold
// counting up from what it was before the prize to what it is now.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace ui {
class CountUp;
}

namespace dunk {

class EndCue : public engine::Component {
 public:
  /// Played through the scene's sound keeper when the picture is shown.
  std::string clip;
  /// The count-up: the label that counts, the gold now and the prize just paid into it. No
  /// count-up without a label.
  ui::CountUp* count = nullptr;
  std::function<int64_t()> gold;
  std::function<int64_t()> prize;

  /// Plays the clip and starts the count at gold − prize; it ends on the gold exactly.
  void OnEnable() override;
};

}  // namespace dunk
