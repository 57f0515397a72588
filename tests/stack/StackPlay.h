#pragma once
// Playing the stack scenes from tests: a harness with the app's scenes and a fresh data folder,
// the play button, taps, and a slab held still at a chosen offset from the tower's top before
// the tap that stops it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/stack/BlockScript.h"
#include "games/stack/GameplayController.h"
#include "games/stack/ScoreAndCashManager.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

namespace stack_test {

class StackTest : public ::testing::Test {
 protected:
  /// The stack game's files go to a fresh data folder.
  void SetUp() override;

  /// Loads a scene with its scene values changed by `values`, and runs its first frame.
  void Load(const std::string& scene, const std::function<void()>& values = {});
  /// Signs in, opens the hub with this server difficulty, sets the stake and the player's net
  /// result from games (as it will be once the stake is taken) and the account marker, and
  /// launches "Stack" from the hub.
  void LaunchPaid(int32_t stake, int32_t having, int32_t warcheck, int32_t marker = 0,
                  const std::function<void()>& values = {});
  /// Presses the home screen's play control and waits until taps are taken.
  void Play();
  /// A tap: the pointer goes down and up on the play area.
  void Tap();
  /// Holds the sliding slab still at `offset` from the top slab along its axis, then taps.
  void StopAt(float offset);
  /// Places `n` slabs dead centre.
  void PlacePerfectly(int n);

  stack::GameplayController* game() const { return stack::GameplayController::Instance(); }
  stack::ScoreAndCashManager* score() const { return stack::ScoreAndCashManager::Instance(); }
  stack::BlockScript* slide() const;
  /// The coordinate along the current slab's axis.
  static float Along(engine::Vector3 v, bool alongX) { return alongX ? v.x : v.z; }

  testing_support::TempDir data;
  testing_support::AppHarness h;
};

}  // namespace stack_test
