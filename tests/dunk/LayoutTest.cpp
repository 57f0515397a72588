// The baskets each match draws: different for every seed, the same for the same seed, inside the
// court, every one of them scorable from the one before; the difficulty flags change what the
// player meets; and a remembered sequence of throws does not win other matches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/BallController.h"
#include "games/dunk/BasketLayout.h"
#include "games/dunk/Basketmove.h"
#include "games/dunk/CameraFollow.h"
#include "games/dunk/ScoreManager.h"
#include "games/dunk/SwingingBasket.h"

using dunk_test::DunkTest;
using engine::GameObject;
using engine::Vector2;

namespace {

struct Placed {
  GameObject* basket;
  Vector2 rim;  // the swing centre for a swinging basket
  float swing;  // 0 when it stays
};

// The loaded scene's baskets from the lowest up.
std::vector<Placed> Baskets() {
  std::vector<Placed> out;
  for (GameObject* b : engine::Object::FindGameObjectsWithTag("basket")) {
    Vector2 rim = static_cast<Vector2>(b->transform().position());
    float swing = 0;
    if (auto* s = b->GetComponent<dunk::SwingingBasket>(); s && s->Xdirection) {
      rim.x = s->startPosition;
      swing = s->range;
    }
    out.push_back({b, rim, swing});
  }
  std::sort(out.begin(), out.end(),
            [](const Placed& a, const Placed& b) { return a.rim.y < b.rim.y; });
  return out;
}

engine::Collider2D* NetOf(GameObject* basket) {
  return basket->FindChild("Net")->GetComponent<engine::Collider2D>();
}

}  // namespace

class LayoutTest : public DunkTest {
 protected:
  // Puts the ball back where the throw at basket i starts: resting in basket i − 1's net, or
  // waiting at its start for the first basket, still.
  void ResetFor(const std::vector<Placed>& baskets, std::size_t i, Vector2 start, float cameraY) {
    // The camera as it was: a climb that followed the missed throw up would sweep the baskets.
    GameObject* camera = h.Find("Main Camera");
    engine::Vector3 c = camera->transform().position();
    camera->transform().SetPosition({c.x, cameraY, c.z});
    dunk::CameraFollow::cameraIsMove = false;
    engine::Rigidbody2D* b = body();
    b->SetVelocity({});
    b->SetAngularVelocity(0);
    if (i == 0) {
      b->SetBodyType(engine::RigidbodyType2D::Kinematic);
      ballObject()->transform().SetPosition(start);
    } else {
      GameObject* last = baskets[i - 1].basket;
      const Vector2 rim = static_cast<Vector2>(last->transform().position());
      ballObject()->transform().SetPosition(rim + dunk::kRestInNet);
      // In a swinging net the ball moves with the net.
      if (auto* net = last->GetComponent<engine::Rigidbody2D>()) b->SetVelocity(net->velocity());
    }
    ball()->isShot = false;
    h.Frames(1);
  }

  // Searches drags around the aim of a ballistic guess, and the moments of the swings, for one
  // that scores basket i from the ball's place; answers whether one did.
  bool SearchScores(const std::vector<Placed>& baskets, std::size_t i, Vector2 start) {
    engine::Collider2D* net = NetOf(baskets[i].basket);
    bool fresh = true;  // the first try starts from where the last goal left the ball
    // The climb after the last goal ends first, as it does before a player's next throw.
    h.WaitFor([] { return !dunk::CameraFollow::cameraIsMove; }, 10);
    const float cameraY = h.Find("Main Camera")->transform().position().y;
    // The pauses span the slowest swing's period, so every phase of the swings is tried.
    for (double pause = 0.3; pause < 4.2; pause += 0.3) {
      for (float dx : {0.0f, -12.0f, 12.0f, -24.0f, 24.0f}) {
        for (float dy : {0.0f, -20.0f, 20.0f}) {
          if (!fresh) ResetFor(baskets, i, start, cameraY);
          fresh = false;
          h.Wait(pause);
          const double leaveAt = engine::Time::time() + 12 * h.driver().frameTime();
          std::optional<testing_support::BasketView> target = testing_support::NextBasket();
          if (!net->enabled()) return true;  // scored late, after the last wait
          if (!target || target->object != baskets[i].basket) return false;
          std::optional<Vector2> aim = testing_support::AimDrag(*target, leaveAt);
          if (!aim) continue;
          testing_support::ThrowDrag(h.driver(), *aim + Vector2{dx, dy}, 4);
          if (!net->enabled()) return true;
        }
      }
    }
    return false;
  }
};

TEST_F(LayoutTest, SeededLayoutsDifferStayInTheCourtAndEveryBasketCanBeScoredFromTheLastOne) {
  struct Case {
    const char* scene;
    bool hardsit, veteran;
  };
  const Case cases[] = {{"Dunk", false, false},
                        {"Dunk", true, false},
                        {"Dunk", false, true},
                        {"FreeDunk", false, false},
                        {"KINGDUNK", true, true}};
  for (const Case& c : cases) {
    std::vector<std::vector<Vector2>> seen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << c.scene << " hardsit " << c.hardsit << " veteran "
                                      << c.veteran << " seed " << seed);
      Load(c.scene, {}, c.hardsit, c.veteran, seed);
      const Vector2 start = static_cast<Vector2>(ballObject()->transform().position());
      std::vector<Placed> baskets = Baskets();
      ASSERT_EQ(static_cast<int>(baskets.size()), score()->_bestScore) << "one basket a goal";
      std::vector<Vector2> rims;
      for (std::size_t i = 0; i < baskets.size(); ++i) {
        const Placed& b = baskets[i];
        rims.push_back(b.rim);
        EXPECT_LE(std::abs(b.rim.x) + b.swing, 4.25f) << "basket " << i << " within the walls";
        const Vector2 from = i == 0 ? start - dunk::kRestInNet : baskets[i - 1].rim;
        EXPECT_GE(b.rim.y - from.y, 1.9f) << "basket " << i << " rises";
        EXPECT_LE(b.rim.y - from.y, 3.7f) << "basket " << i << " within a throw";
      }
      for (const std::vector<Vector2>& other : seen) EXPECT_NE(rims, other) << "a new layout";
      seen.push_back(rims);

      for (std::size_t i = 0; i < baskets.size(); ++i)
        ASSERT_TRUE(SearchScores(baskets, i, start)) << "basket " << i << " from the last one";
    }
    // The same seed lays the same baskets again.
    Load(c.scene, {}, c.hardsit, c.veteran, 1);
    std::vector<Vector2> again;
    for (const Placed& b : Baskets()) again.push_back(b.rim);
    EXPECT_EQ(again, seen.front()) << c.scene;
  }
}

TEST_F(LayoutTest, DifficultyFlagsChangeWhatTheStakedPlayerMeetsFromTheFirstThrow) {
  struct Case {
    bool hardsit, veteran;
    float power;
    int dots;
    int swinging;
    float swingSpeed;  // after the start-up step
    float minRange;    // of every swing
  };
  const Case cases[] = {
      {false, false, 5.0f, 31, 2, 1.6f, 0.6f},
      {true, false, 5.5f, 26, 3, 1.9f, 0.6f},
      {false, true, 5.75f, 25, 3, 2.1f, 0.7f},
      {true, true, 5.75f, 25, 3, 2.4f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hardsit " << c.hardsit << " veteran " << c.veteran);
    Load("Dunk", {}, c.hardsit, c.veteran, 3);
    h.Frames(1);
    auto* b = h.Get<dunk::BallController>("Ball");
    EXPECT_FLOAT_EQ(b->power, c.power);
    EXPECT_EQ(b->dotsValut, c.dots);
    EXPECT_EQ(score()->_bestScore, 5);
    int swinging = 0;
    for (const Placed& p : Baskets()) {
      auto* m = p.basket->GetComponent<dunk::Basketmove>();
      if (!m) continue;
      ++swinging;
      EXPECT_FLOAT_EQ(m->speed, c.swingSpeed);
      EXPECT_GE(m->range, c.minRange);
      EXPECT_LE(m->range, 1.7f);
    }
    EXPECT_EQ(swinging, c.swinging);
  }
}

TEST_F(LayoutTest, ARememberedSequenceOfThrowsFailsOnMostOtherSeeds) {
  // A match the aiming player wins, its throws noted with their moments.
  struct Shot {
    double at;
    Vector2 drag;
  };
  std::vector<Shot> shots;
  Load("Dunk");
  std::mt19937 hand(1);
  while (manager()->wins == 0 && manager()->gameOvers == 0 && shots.size() < 8) {
    const double at = engine::Time::time();
    std::optional<Vector2> drag = testing_support::ThrowAtNext(h.driver(), {}, hand);
    ASSERT_TRUE(drag.has_value());
    shots.push_back({at, *drag});
  }
  ASSERT_EQ(manager()->wins, 1) << "the seed's layout is won by aiming";

  // Replayed as a macro would, frame for frame, and as the same drag thrown again and again.
  const std::vector<Vector2> sameDrag(5, shots.front().drag);
  int replayWins = 0, sameDragWins = 0;
  const int seeds = 20;
  for (std::uint32_t seed = 100; seed < 100 + seeds; ++seed) {
    for (bool replay : {true, false}) {
      testing_support::SceneHarness fresh;  // the clock from zero, as when the shots were noted
      testing_support::StandInDunkMatch::RegisterScenes();
      engine::Random::InitState(seed);
      fresh.Load("Dunk");
      fresh.Frames(1);
      for (std::size_t i = 0; i < 5; ++i) {
        if (replay) {
          if (i >= shots.size()) break;
          fresh.WaitFor([&] { return engine::Time::time() >= shots[i].at; }, 60);
        }
        testing_support::ThrowDrag(fresh.driver(), replay ? shots[i].drag : sameDrag[i]);
      }
      const bool won = testing_support::StandInDunkMatch::Current()->wins > 0;
      (replay ? replayWins : sameDragWins) += won ? 1 : 0;
    }
  }
  EXPECT_LE(replayWins, 1) << "of " << seeds << " seeds";
  EXPECT_LE(sameDragWins, 1) << "of " << seeds << " seeds";
}
