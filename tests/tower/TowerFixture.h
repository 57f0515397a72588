#pragma once
// Plays the tower scenes for the tests: the hub of a signed-in player (in-memory remote-data
// double) with the start-up inputs set, the scene loaded with chosen scene values, the crane's
// trolley held still where a test wants its cubes, and taps.

#include <cstdint>
#include <functional>

#include "games/tower/Freetower.h"
#include "games/tower/Winmanager.h"
#include "hub/Mainish.h"
#include "support/AppHarness.h"

namespace tower_tests {

/// What the tuning reads from the hub when "F1" starts.
struct Inputs {
  int32_t stake = 20;
  int32_t having = 0;      // put in ingametotalGwin; ingametotalGloos is 0
  int32_t warcheck = 114;  // a value the tuning does not act on
  int32_t marker = 0;      // ingametotalDget
  bool diamond = false;
};

/// Opens the hub, sets the inputs and loads "F1"; values runs on the manager before anything is
/// awake. Nothing has started yet.
tower::Winmanager& LoadF1(testing_support::AppHarness& h, const Inputs& in = {},
                          const std::function<void(tower::Winmanager&)>& values = {});
/// Loads "FreeTower" (no hub needed); values as for LoadF1.
tower::Freetower& LoadFreeTower(testing_support::SceneHarness& h,
                                const std::function<void(tower::Freetower&)>& values = {});

/// Stops the crane's swing with its trolley (and so the spawn point) at x.
void HoldCrane(float x);
/// Presses and releases the primary pointer over the play field.
void Tap(testing_support::SceneHarness& h);

/// Waits until a drop is allowed and the cube dropped last has landed ("Dead"), then taps;
/// false when that does not happen within 5 s.
template <class Manager>
bool DropWhenReady(testing_support::SceneHarness& h, Manager& m) {
  bool ready = h.WaitFor(
      [&m] {
        return m.buildingshow->activeInHierarchy() && m.currentBlock &&
               m.currentBlock->CompareTag("Dead");
      },
      5);
  if (ready) Tap(h);
  return ready;
}

/// Landed cubes ("Dead") that still have a 2D body, and those that have none.
struct Bodies {
  int loose = 0;
  int frozen = 0;
};
Bodies CountBodies();

}  // namespace tower_tests
