#include <gtest/gtest.h>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "games/dunk/BallController.h"
#include "games/dunk/ScoreManager.h"

using dunk_test::DunkTest;

// The score steps through every value up to the case's score, a frame at each, as goals would.
TEST_F(DunkTest, ScoreStepTuningFollowsTheScoreAndTheManagersFlags) {
  struct Case {
    int score;
    bool hardsit, veteran;
    int dots;
    float power, sensitivity;
  };
  const Case cases[] = {
      {9, false, false, 26, 4.5f, 0.4f},  // below the first step: the scene's values
      {10, false, false, 23, 5.0f, 0.5f},
      {10, true, false, 22, 6.0f, 0.6f},
      {10, false, true, 21, 7.0f, 0.6f},
      {10, true, true, 21, 7.0f, 0.6f},    // veteran is applied last
      {12, false, false, 23, 5.0f, 0.5f},  // between steps the last row stays
      {15, true, false, 19, 6.0f, 0.6f},
      {15, false, true, 18, 8.0f, 0.6f},
      {20, false, false, 19, 5.0f, 0.5f},
      {20, true, true, 16, 7.0f, 0.6f},
      {30, false, false, 16, 6.0f, 0.5f},
      {30, true, false, 14, 6.0f, 0.6f},
      {34, false, true, 12, 9.0f, 0.6f},  // above 30 the score-30 row stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "score " << c.score << " hardsit " << c.hardsit << " veteran " << c.veteran);
    Load(
        "Dunk",
        [] {
          auto* b = engine::Object::Find("Ball")->GetComponent<dunk::BallController>();
          b->dotsValut = 26;
          b->power = 4.5f;
          b->sensitivity = 0.4f;
        },
        c.hardsit, c.veteran);
    for (int s = 1; s <= c.score; ++s) {
      dunk::ScoreManager::Instance->AddScore(1);
      h.Frames(1);
    }
    auto* b = h.Get<dunk::BallController>("Ball");
    EXPECT_EQ(b->dotsValut, c.dots);
    EXPECT_FLOAT_EQ(b->power, c.power);
    EXPECT_FLOAT_EQ(b->sensitivity, c.sensitivity);
    // The path shows exactly that many dots: the ones past it do not stay at stale places.
    h.Press(500, 500);
    h.Drag(480, 300);
    EXPECT_EQ(ShownDots().size(), static_cast<std::size_t>(c.dots));
    h.Release();
  }
}
