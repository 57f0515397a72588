#pragma once
// The free stack scene's match: won when the score text shows Winscore, lost when the
// game-over screen opens; no stake, no prize, nothing booked.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace stack {

class Freestackmanager : public engine::Component {
 public:
  int32_t Winscore = 0;
  engine::Text* scoretext = nullptr;
  bool once = true;
  engine::GameObject* loosimg = nullptr;
  engine::GameObject* winimg = nullptr;
  engine::GameObject* diamondend = nullptr;
  /// The object that holds the running game.
  engine::GameObject* Gameplay = nullptr;

  /// Keeps the screen awake.
  void Start() override;
  /// Runs Win() once, the first frame the score text shows exactly Winscore in decimal.
  void Update() override;
  /// Hides the game and shows the end panel with the win picture.
  void Win();
  /// Hides the game and shows the end panel with the loss picture.
  void GameOver();
  /// Loads "Mainscen".
  void Mainscene();
};

}  // namespace stack
