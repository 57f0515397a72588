#pragma once
// A player of the dunk scenes for tests and benchmarks: it finds the basket to score next,
// works out the slingshot drag whose flight drops into its net (leading a swinging basket to
// where it will be when the ball arrives), and throws it with a bounded error, as a hand would.

#include <optional>
#include <random>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "shell/SceneDriver.h"

namespace testing_support {

/// The basket to score next as a player sees it: where its rim is and how it swings.
struct BasketView {
  engine::GameObject* object = nullptr;
  engine::Vector2 rim;
  bool swings = false;
  float centre = 0, range = 0, speed = 0;
  /// Seconds by which the swing is misjudged: XAt answers for this much later.
  double misjudged = 0;

  /// Where the rim centre is at this game time.
  float XAt(double time) const;
};

/// The lowest shown basket above the ball whose net has not scored yet, or nothing.
std::optional<BasketView> NextBasket();

/// The drag (pointer at release minus press point, screen pixels) that throws the loaded
/// scene's ball from where it is now into the net of `target` on an arc clear of the other
/// baskets, for a throw that leaves at game time `leaveAt` (the ball, rocking in its net with
/// this acceleration, is taken to where it will be then); nothing when no arc is clear. With
/// `lift` pointing at a positive height, only the arc peaking that far above the higher of ball
/// and rim is tried; otherwise the chosen arc's height is stored there.
/// With `clear` false the first arc is taken whatever it meets on the way; with `leaveFrom` set
/// the ball is taken to leave from there.
std::optional<engine::Vector2> AimDrag(const BasketView& target, double leaveAt,
                                       engine::Vector2 ballAccel = {}, float* lift = nullptr,
                                       bool clear = true,
                                       std::optional<engine::Vector2> leaveFrom = std::nullopt);

/// How precisely a player throws: each drag is off by up to aimPixels in x and in y, and each
/// swing is led as if the ball left up to timingSeconds earlier or later than it does.
struct Skill {
  float aimPixels = 0;
  float timingSeconds = 0;
};

/// Where the player presses for every throw: high on the screen, so a long drag downwards fits.
inline constexpr engine::Vector2 kAimPress{540, 1600};

/// Plays one throw at the next basket with this skill (errors drawn from rng): press, drag,
/// release, then run frames until the ball rests again or the match is over (at most `settle`
/// seconds). Answers the drag thrown, or nothing when there was no basket to aim at.
std::optional<engine::Vector2> ThrowAtNext(shell::SceneDriver& driver, const Skill& skill,
                                           std::mt19937& rng, double settle = 6);

/// The limits of a person's throw. The person sees the next basket, how it swings, the ball and
/// the dotted preview, and knows how a throw flies; nothing of what the ball or the baskets will
/// do that cannot be read off the screen now. Each throw is decided from what is seen, made a
/// reaction time later, and dragged to its end in one movement, with no correction on the way.
struct HumanSkill {
  /// Seconds from seeing to pressing, drawn uniformly per throw.
  double reactionMin = 0.2, reactionMax = 0.3;
  /// Spread (standard deviation) of the drag's end, screen pixels in x and in y, with the whole
  /// flight in the preview.
  float aimPixels = 0;
  /// The spread grows by this share of itself for every share of the flight the preview hides:
  /// the rest of the arc is guessed.
  float unseenGrowth = 1;
  /// Spread of the misjudged moment for a swinging basket, seconds.
  float timingSeconds = 0;
};

/// Plays one throw at the next basket as a person with these limits would (errors drawn from
/// rng), then waits as ThrowAtNext does. Answers the drag thrown, or nothing when there was no
/// basket to aim at.
std::optional<engine::Vector2> ThrowAsAPerson(shell::SceneDriver& driver, const HumanSkill& skill,
                                              std::mt19937& rng, double settle = 6);

/// Throws exactly this drag from kAimPress and waits as ThrowAtNext does.
void ThrowDrag(shell::SceneDriver& driver, engine::Vector2 drag, double settle = 6);

/// Runs frames until the ball has been slow, or caught in a net, for half a second, or lies on
/// the floor, or is hidden; at most `settle` seconds.
void WaitForRest(shell::SceneDriver& driver, double settle = 6);

}  // namespace testing_support
