/*
 * Produces two lists of per-frame state hashes, one from playing a match live and one from
 * replaying its log, so a test can compare them frame by frame. Record first dirties the runtime
 * with a free game, then loads the match under a recorder and hands the driver to a player. The
 * players use fixed random seeds or a fixed beat and stop when the match ends or time runs out.
 */
#include "support/ReplayPlay.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "games/tower/Winmanager.h"
#include "replay/Recorder.h"
#include "scenes/DunkScenes.h"
#include "scenes/MatchScenes.h"
#include "shell/VerifyWorker.h"
#include "support/DunkAim.h"
#include "support/SceneHarness.h"
#include "support/TowerPlay.h"

namespace replay_test {
namespace {

class Fnv {
 public:
  void Add(const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= static_cast<const unsigned char*>(p)[i];
      h_ *= 1099511628211ull;
    }
  }
  // Hashes the bit pattern, so even 0.0 and -0.0 count as different states.
  void Add(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    Add(&bits, sizeof bits);
  }
  void Add(const std::string& s) { Add(s.data(), s.size()); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

constexpr double kGiveUpSeconds = 120;

// Also false when there is no current match, which ends the players' loops.
bool Playing() {
  const replay::Match* m = replay::CurrentMatch();
  return m && m->outcome() == replay::Outcome::Playing;
}

}  // namespace

std::uint64_t StateHash() {
  Fnv h;
  // Objects are hashed in the runtime's list order, so a different order gives a different hash
  // even when every object is the same.
  for (const auto& o : engine::Runtime::Current()->objects()) {
    if (!o || o->destroyed()) continue;
    h.Add(o->name);
    const bool active = o->activeSelf();
    h.Add(&active, 1);
    const engine::Vector3 p = o->transform().position();
    const engine::Quaternion q = o->transform().rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Add(f);
    if (const auto* text = o->GetComponent<engine::Text>()) h.Add(text->text);
  }
  return h.value();
}

Recording Record(const replay::MatchSetup& setup, const Player& play) {
  testing_support::SceneHarness h;
  engine::Runtime& rt = h.runtime();
  scenes::RegisterMatchScenes();
  engine::SceneManager::RegisterScene(
      "Before", [] { scenes::BuildDunkScene(scenes::DunkSceneKind::FreeDunk); });
  h.Load("Before");
  h.Frames(1);
  testing_support::ThrowDrag(h.driver(), {40, -300}, 2.5);
  h.Press(300, 700);  // the pointer is somewhere when the match begins
  h.Release();

  Recording out;
  replay::Recorder recorder(setup);
  rt.LoadScene(scenes::MatchSceneName(setup.game));
  h.Frames(1);  // the frame at whose end the match's scene loads
  // Added only after the loading frame, so the first hash belongs to the match scene's first frame
  // and not to the free game.
  const int listener =
      rt.AddFrameListener([&out](double, const std::vector<engine::InputState::Event>&) {
        out.states.push_back(StateHash());
      });
  h.Frames(1);  // the match scene's first frame starts its components
  play(h.driver());
  out.log = recorder.Finish();
  rt.RemoveFrameListener(listener);
  out.outcome = replay::CurrentMatch()->outcome();
  out.score = replay::CurrentMatch()->score();
  return out;
}

Replayed ReplayBytes(const std::string& log) {
  replay::DecodedLog decoded = replay::DecodeLog(log);
  // A non-fatal check, because gtest's ASSERT macros need a void function; a log that does not
  // decode returns an empty result.
  EXPECT_TRUE(decoded.log) << decoded.error;
  Replayed out;
  if (!decoded.log) return out;
  out.result = shell::ReplayMatch(*decoded.log, [&out] {
    // The replay has its own runtime, so the listener is attached from the callback, to whichever
    // runtime is current when ReplayMatch calls it.
    engine::Runtime::Current()->AddFrameListener(
        [&out](double, const std::vector<engine::InputState::Event>&) {
          out.states.push_back(StateHash());
        });
  });
  return out;
}

void PlayDunk(shell::SceneDriver& driver) {
  std::mt19937 hand(7);
  const double end = engine::Runtime::Current()->clock().unscaledTime + kGiveUpSeconds;
  // When no throw is made, one frame is stepped so that the clock still moves towards the time
  // limit.
  while (Playing() && engine::Runtime::Current()->clock().unscaledTime < end)
    if (!testing_support::ThrowAtNext(driver, {}, hand)) driver.Frames(1);
  driver.Frames(30);
}

void PlayTower(shell::SceneDriver& driver) {
  std::mt19937 hand(3);
  auto* m = engine::Object::FindObjectOfType<tower::Winmanager>();
  ASSERT_NE(m, nullptr);
  tower_bench::PlayTower(driver, m, 0.05f, hand, kGiveUpSeconds);
  driver.Wait(3);
}

void PlayStack(shell::SceneDriver& driver) {
  EXPECT_EQ(driver.Click("HomeScreen/Play"), "");
  const double end = engine::Runtime::Current()->clock().unscaledTime + kGiveUpSeconds;
  while (Playing() && engine::Runtime::Current()->clock().unscaledTime < end) {
    driver.Wait(0.7);
    driver.Press({540, 300});
    driver.Release();
  }
  driver.Frames(30);
}

}  // namespace replay_test
