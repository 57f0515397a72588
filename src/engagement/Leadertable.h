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
  /// Copies of the ten slots.
  std::string s1s, s2s, s3s, s4s, s5s, s6s, s7s, s8s, s9s, s10s;
  /// The ten score labels.
  engine::Text *s1 = nullptr, *s2 = nullptr, *s3 = nullptr, *s4 = nullptr, *s5 = nullptr,
               *s6 = nullptr, *s7 = nullptr, *s8 = nullptr, *s9 = nullptr, *s10 = nullptr;
  /// The ten name labels.
  engine::Text *s1n = nullptr, *s2n = nullptr, *s3n = nullptr, *s4n = nullptr, *s5n = nullptr,
               *s6n = nullptr, *s7n = nullptr, *s8n = nullptr, *s9n = nullptr, *s10n = nullptr;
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

  /// The slot copies s1s … s10s, the score labels s1 … s10 and the name labels s1n … s10n in
  /// order, for code that walks them.
  std::array<std::string*, 10> SlotCopies();
  std::array<engine::Text**, 10> ScoreLabels();
  std::array<engine::Text**, 10> NameLabels();
};

}  // namespace engagement
