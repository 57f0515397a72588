#pragma once
// The baskets of one dunk match, drawn from the run's random source within ranges a careful
// throw can reach: each basket a horizontal step and a rise from the last, the step going back
// across the court now and then, and some baskets swinging.

#include <vector>

#include "engine/Math.h"

namespace dunk {

/// A closed interval to draw from.
struct Span {
  float min = 0;
  float max = 0;
};

/// What a layout is drawn from.
struct LayoutRanges {
  /// Baskets in the layout.
  int count = 0;
  /// Where the ball waits for its first throw; the first step is measured from a basket in
  /// whose net the ball would rest there.
  engine::Vector2 ballStart;
  /// How far a basket's rim centre may stand from the court's middle line when it stays put; a
  /// swinging basket's centre stands its swing closer in, so the swing stays clear of the walls.
  float halfWidth = 0;
  /// Horizontal distance from one basket to the next.
  Span stepX;
  /// Rise from one basket to the next.
  Span stepY;
  /// Chance that a step turns back, where the walls leave the choice.
  float turnBack = 0;
  /// How many of the baskets after the first swing.
  int swinging = 0;
  /// Half-width of each swing.
  Span swingRange;
  /// Chance that a basket after the first holds a star (the first always does).
  float starChance = 0;
};

/// One basket of a layout: where its rim centre is, how far it swings (0: it stays), and whether
/// it holds a star.
struct PlacedBasket {
  engine::Vector2 at;
  float swing = 0;
  bool star = false;
};

/// Where a ball resting in a basket's net sits, relative to the basket's rim centre.
inline constexpr engine::Vector2 kRestInNet{0, -0.465f};

/// Draws a layout from the run's random source (engine::Random): the same seed and the same
/// draws before it give the same layout.
std::vector<PlacedBasket> DrawLayout(const LayoutRanges& ranges);

}  // namespace dunk
