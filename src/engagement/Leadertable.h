#pragma once
// The board screen: shows the ten slots of the leaderboard as soon as the board is read (with the
// player's entry of today in its place), and again once the merged board was written; `waiting`
// says that the board is still being brought up to date meanwhile.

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
  /// Reads the leaderboard's slots into names and scores; an unreadable slot keeps what its place
  /// held.
  void Show();
  /// Puts names and scores on the labels: the player's own name in full, every other one masked
  /// (names keep the slots' text); a place without a name shows no score either.
  void Showtext();

 private:
  /// Reads a board into names and scores; true when any slot could be read.
  bool Read(const std::array<std::string, 10>& board);
  bool previewShown_ = false;
};

}  // namespace engagement
