#pragma once
// What every dunk match manager (the staked and one-diamond members, and king dunk) has in common:
// the end panels and notices they switch, the ball they hide, the score counter they read, the
// per-frame clearing of the baskets after the end, and the scene's buttons back to the hub,
// to a web page and "Play".

#include <string>

#include "engine/Component.h"
#include "match/DunkMatch.h"
#include "match/MatchBooking.h"

namespace engine {
class Text;
}

namespace match {

class DunkScoreKeeper;

class DunkMatchManager : public engine::Component, public DunkMatch {
 public:
  /// End panel of a staked game (of a lost king-dunk game).
  engine::GameObject* gameOverPanel = nullptr;
  /// Shown when play-again finds too little gold.
  engine::GameObject* notenofcointxt = nullptr;
  /// What play-again costs, shown on its button.
  engine::Text* resetcointxt = nullptr;
  /// End panel of a one-diamond game (of a won king-dunk game).
  engine::GameObject* diamondend = nullptr;
  /// The ball, hidden when the game ends.
  engine::GameObject* BALL = nullptr;
  /// The scene's score counter.
  DunkScoreKeeper* scoreManager = nullptr;

  /// While clearbaskets is set, hides every active object tagged "basket".
  void Update() override;

  /// Loads "Mainscen".
  void Mainscene();
  /// Opens the address in the system browser.
  void OpenURL(const std::string& url);
  /// Does nothing; a button of the scene is bound to it.
  void Play();

 protected:
  /// The game has ended (won or not): the baskets are cleared from now on, the ball is hidden
  /// and the current match, when there is one, is told the outcome with this match's nets.
  void EndPlay(bool won);
  /// The nets of this match as the loss line shows them.
  std::string ScoreText() const;
  /// Lets the score counter update its best score.
  void UpdateBestScore();

  MatchBooking booking_;
};

}  // namespace match
