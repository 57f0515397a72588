/*
 * Checks how the manager's two flags tune the king scene, and that a basket can be kept from
 * swinging. The flags go in through Load, the score is raised directly instead of by throws, and
 * the results are read from the baskets and the ball's controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "games/dunk/BallController.h"
#include "games/dunk/Basketmove.h"
#include "games/dunk/ScoreManager.h"

using dunk_test::DunkTest;

namespace {

std::vector<dunk::Basketmove*> SwingingBaskets() {
  std::vector<dunk::Basketmove*> out;
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
    if (auto* m = basket->GetComponent<dunk::Basketmove>()) out.push_back(m);
  return out;
}

}  // namespace

TEST_F(DunkTest, KingFlagsChangeTheSwingSpeedAndTheScoreTenTuning) {
  struct Case {
    bool hardsit, veteran;
    float speed;  // 1.2 before the start-up step
    int dots;
    float power;
  };
  // The start-up step adds 0.4, plus 0.3 for hardsit and 0.5 for veteran: with both, 1.2 + 0.4 +
  // 0.3 + 0.5 = 2.4. Dots and power do not add up this way; veteran gives 21 and 7 with or without
  // hardsit.
  const Case cases[] = {
      {false, false, 1.6f, 23, 5.0f},
      {true, false, 1.9f, 22, 6.0f},
      {false, true, 2.1f, 21, 7.0f},
      {true, true, 2.4f, 21, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hardsit " << c.hardsit << " veteran " << c.veteran);
    Load("KINGDUNK", {}, c.hardsit, c.veteran);
    h.Frames(1);
    std::vector<dunk::Basketmove*> swinging = SwingingBaskets();
    ASSERT_FALSE(swinging.empty());
    h.Wait(1.3);
    const float t = static_cast<float>(h.runtime().clock().fixedTime);
    for (dunk::Basketmove* m : swinging) {
      EXPECT_FLOAT_EQ(m->speed, c.speed);
      // The phase is the whole fixed time multiplied by the present speed, not a sum kept from
      // step to step.
      EXPECT_NEAR(m->transform().position().x, m->startPosition + m->range * std::sin(t * m->speed),
                  1e-4);
    }
    // One point a frame, so that each score from 1 to 10 is current while a frame runs.
    for (int s = 1; s <= 10; ++s) {
      dunk::ScoreManager::Instance->AddScore(1);
      h.Frames(1);
    }
    auto* b = h.Get<dunk::BallController>("Ball");
    EXPECT_EQ(b->dotsValut, c.dots);
    EXPECT_FLOAT_EQ(b->power, c.power);
  }
}

TEST_F(DunkTest, SwingingBasketWithXdirectionClearedStaysWherePlaced) {
  Load("KINGDUNK", [] {
    for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
      if (auto* m = basket->GetComponent<dunk::Basketmove>()) m->Xdirection = false;
  });
  std::vector<dunk::Basketmove*> swinging = SwingingBaskets();
  // Clearing the flag leaves the component attached, so the baskets are still found here.
  ASSERT_FALSE(swinging.empty());
  std::vector<float> placed;
  for (dunk::Basketmove* m : swinging) placed.push_back(m->transform().position().x);
  h.Wait(2);
  for (std::size_t i = 0; i < swinging.size(); ++i)
    EXPECT_FLOAT_EQ(swinging[i]->transform().position().x, placed[i]);
}
