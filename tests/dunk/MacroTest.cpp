// The dunk matches are not won by an input that does not look: over several seeds of each paid
// scene, the same drag thrown again and again at a steady beat loses, while a person who aims
// at what the screen shows, with human limits (testing_support::ThrowAsAPerson), wins some.

#include <random>

#include "DunkPlay.h"
#include "engine/Time.h"

namespace dunk_test {
namespace {

class DunkMacro : public DunkTest {
 protected:
  bool Over() { return manager()->wins > 0 || manager()->gameOvers > 0; }
  // Plays `scene` from this seed with `turn` until the match is over or a minute has passed.
  template <class Turn>
  bool Play(const std::string& scene, std::uint32_t seed, Turn turn) {
    Load(scene, {}, false, false, seed);
    const double end = engine::Time::time() + 60;
    while (!Over() && engine::Time::time() < end) turn();
    return manager()->wins > 0;
  }
};

TEST_F(DunkMacro, ASteadyDragLosesAndAWatchingPersonWins) {
  testing_support::HumanSkill careful;
  careful.aimPixels = 5;
  careful.timingSeconds = 0.04f;
  for (const char* scene : {"Dunk", "KINGDUNK"}) {
    SCOPED_TRACE(scene);
    int personWins = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(seed);
      // A drag that throws one basket straight up, thrown every three seconds.
      EXPECT_FALSE(Play(scene, seed, [this] {
        testing_support::ThrowDrag(h.driver(), {0, -400}, 0);
        h.Wait(3);
      }));
      std::mt19937 hand(seed);
      if (Play(scene, seed, [&] { testing_support::ThrowAsAPerson(h.driver(), careful, hand); }))
        ++personWins;
    }
    EXPECT_GE(personWins, 1);
  }
}

}  // namespace
}  // namespace dunk_test
