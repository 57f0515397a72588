#pragma once
// What a dunk end picture adds when it is shown: its sound, and for a win the player's gold
// counting up from what it was before the prize to what it is now.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace dunk {

class EndCue : public engine::Component {
 public:
  /// Played through the scene's sound keeper when the picture is shown.
  std::string clip;
  /// The count-up: the label, what it says before the number, the gold now and the prize just
  /// paid into it. No count-up without a label.
  engine::Text* label = nullptr;
  std::string caption;
  std::function<int64_t()> gold;
  std::function<int64_t()> prize;
  /// Seconds the count takes.
  float seconds = 1.0f;

  /// Plays the clip and starts the count at gold − prize.
  void OnEnable() override;
  /// Moves the count toward the gold; it ends on the gold exactly.
  void Update() override;

 private:
  int64_t from_ = 0, to_ = 0;
  float elapsed_ = 0;
  bool counting_ = false;
  void Show(int64_t value);
};

}  // namespace dunk
