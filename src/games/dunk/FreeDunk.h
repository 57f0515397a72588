#pragma once
// The manager of the free dunk scene: it only shows the result. No gold, counter, leaderboard
// or server write is touched by either outcome; the hub counted the free play at launch.

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace dunk {

class FreeDunk : public engine::Component {
 public:
  /// Set by the free ball when it is set up; kept for the whole run of the app (the free
  /// camera reads it).
  static inline bool isStart = false;

  engine::GameObject* loosimg = nullptr;
  engine::GameObject* winimg = nullptr;
  engine::GameObject* diamondend = nullptr;  // the result screen
  engine::GameObject* BALL = nullptr;
  engine::Text* earncoins = nullptr;  // shown on the result screen; nothing is earned here
  /// The match has ended: the baskets are hidden every frame.
  bool clearbaskets = false;

  /// Keeps the screen from dimming or sleeping while the scene plays.
  void Start() override;
  /// While the match is over, hides every active basket.
  void Update() override;
  /// Hides the ball and shows the result screen with the win picture.
  void Win();
  /// Hides the ball and shows the result screen with the loss picture.
  void GameOver();
  /// Back to the hub ("Mainscen").
  void Mainscene();

 private:
  void End(bool won);
};

}  // namespace dunk
