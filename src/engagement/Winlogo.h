#pragma once
// Sits on a game's win logo: when the logo is first shown, the leaderboard is marked for a
// refresh, which the hub's next completed read carries out.

#include "engine/Component.h"

namespace engagement {

class Winlogo : public engine::Component {
 public:
  /// Sets the leaderboard's needupdte flag.
  void Start() override;
};

}  // namespace engagement
