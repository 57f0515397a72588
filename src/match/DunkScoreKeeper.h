#pragma once
// What a dunk match manager reads from the scene's score counter: the nets of this match for the
// loss line, and the counter's best-score update after a lost match.

#include <cstdint>

namespace match {

class DunkScoreKeeper {
 public:
  virtual ~DunkScoreKeeper() = default;
  /// Nets scored in this match.
  virtual int32_t CurrentScore() const = 0;
  /// Lets the counter keep the match's score as its best when it is higher; called after a loss.
  virtual void UpdateBestScoreUI() = 0;
};

}  // namespace match
