#pragma once
// Playing the dunk scenes from tests: a harness with the three scenes registered (the paid ones
// with a stand-in manager), the run-wide flags reset, and the player's slingshot throw.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/GoalCounter.h"
#include "games/dunk/SlingshotBall.h"
#include "support/DunkAim.h"
#include "support/SceneHarness.h"
#include "support/StandInDunkMatch.h"

namespace dunk_test {

/// Where every throw of these tests presses (screen pixels).
inline constexpr engine::Vector2 kPress{540, 900};
/// Seconds after a throw by which the ball has come to rest in the net it scored.
inline constexpr double kSettle = 6;
/// The run's seed for the scenes these tests play: its layouts are ones the aiming player below
/// scores from the first basket to the last (the layouts differ with the seed).
inline constexpr std::uint32_t kPlayableSeed = 2;

class DunkTest : public ::testing::Test {
 protected:
  /// The app-wide flags start as in a fresh run of the app.
  void SetUp() override;

  /// Registers the three scenes (the paid ones with a stand-in carrying these flags), seeds the
  /// run's random source with `seed`, loads one with its scene values changed by `values`, and
  /// runs its first frame.
  void Load(const std::string& scene, const std::function<void()>& values = {},
            bool hardsit = false, bool veteran = false, std::uint32_t seed = kPlayableSeed);
  /// Press at kPress, drag by `drag` over 10 frames, release, and the frame that throws.
  void Throw(engine::Vector2 drag);
  /// Throw, then wait until the ball has settled.
  void ThrowAndSettle(engine::Vector2 drag) {
    Throw(drag);
    h.Wait(kSettle);
  }
  /// Throws at the next basket as a player who aims true does, and waits until the ball rests.
  void ScoreNext() { testing_support::ThrowAtNext(h.driver(), {}, hand_); }
  /// The same throw, without waiting after the release.
  void ThrowAtNext() { testing_support::ThrowAtNext(h.driver(), {}, hand_, 0); }

  engine::GameObject* ballObject() const;
  dunk::SlingshotBall* ball() const;
  engine::Rigidbody2D* body() const;
  dunk::GoalCounter* score() const;
  testing_support::StandInDunkMatch* manager() const {
    return testing_support::StandInDunkMatch::Current();
  }
  /// How many times the loaded scene's sound keeper was asked for this clip.
  int SoundCount(const std::string& clip);
  /// The active dots of the path preview.
  std::vector<engine::GameObject*> ShownDots() const;

  testing_support::SceneHarness h;

 private:
  std::map<std::string, int> heard_;
  std::mt19937 hand_{7};
};

}  // namespace dunk_test
