#include <gtest/gtest.h>

#include "DunkPlay.h"

using dunk_test::DunkTest;
using dunk_test::kScoringDrag;

// The one drag wins the staircase whatever the pause between throws (and so the phase of the
// swinging basket) and whatever the manager's flags make of its speed.
TEST_F(DunkTest, ScoringDragWinsWhateverThePauseAndTheSwingSpeed) {
  struct Case {
    double pause;
    bool hardsit, veteran;
  };
  for (Case c : {Case{6, false, false}, Case{6.5, true, false}, Case{7, false, true},
                 Case{8, true, true}, Case{9, false, false}, Case{10, true, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "pause " << c.pause << " hardsit " << c.hardsit << " veteran " << c.veteran);
    Load("Dunk", {}, c.hardsit, c.veteran);
    for (int goal = 1; goal <= 5; ++goal) {
      Throw(kScoringDrag);
      h.Wait(c.pause);
      ASSERT_EQ(score()->ScoreValue, goal);
    }
    EXPECT_EQ(manager()->wins, 1);
    EXPECT_EQ(manager()->gameOvers, 0);
  }
}
