#pragma once
// The board screen: shows the ten slots of the leaderboard once a merged board was written.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Widgets.h"

namespace engagement {

class Leadertable : public engine::Component {
 public:
  /// Copies of the ten slots (s1s … s10s).
  std::array<std::string, 10> slots;
  /// The ten score labels (s1 … s10) and name labels (s1n … s10n).
  std::array<engine::Text*, 10> scoreTexts{};
  std::array<engine::Text*, 10> nameTexts{};
  std::array<std::string, 10> names;
  std::array<int32_t, 10> scores{};
  /// Shown until the board is ready.
  engine::GameObject* waiting = nullptr;

  void Start() override;
  void Update() override;
  /// Reads the slots into names and scores; an unreadable slot keeps what its place held.
  void Show();
  /// Puts names and scores on the labels: the player's own name in full, every other one masked
  /// (names keep the slots' text).
  void Showtext();
};

}  // namespace engagement
