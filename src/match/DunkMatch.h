#pragma once
// What the dunk mechanics (ball, score keeper, swinging baskets) report to and read from. Every
// dunk match manager (the staked/one-diamond ones and the king-dunk one) implements it, so the
// mechanics work with whichever member a scene binds.

namespace match {

class DunkMatch {
 public:
  virtual ~DunkMatch() = default;

  /// Set by the ball when it is set up in a paid dunk scene; kept for the whole run of the
  /// app, across scene loads (the camera reads it).
  static inline bool isStart = false;

  /// Books a win; the score keeper calls it once the target is reached.
  virtual void Win() = 0;
  /// Books a loss; the ball calls it when it touches the floor.
  virtual void GameOver() = 0;

  /// Difficulty situation handed to the mechanics (set when the manager is created).
  bool hardsit = false;
  bool veteran = false;
  /// The game has ended: the baskets are hidden every frame.
  bool clearbaskets = false;
};

}  // namespace match
