/*
 * Resets the run-wide flags, loads scenes from a chosen seed, turns a drag into press, drag and
 * release, and reads state back from the loaded scene. The accessors look their objects up by name
 * on each call and keep no pointers, so they stay right across reloads but need a loaded scene.
 */
#include "DunkPlay.h"

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/CameraFollow.h"
#include "games/dunk/Dunkfreecamera.h"
#include "games/dunk/FreeDunk.h"
#include "games/dunk/GoalCounter.h"
#include "games/dunk/SlingshotBall.h"
#include "match/DunkMatch.h"

namespace dunk_test {

void DunkTest::SetUp() {
  // These flags are static and outlive both scene and test; left alone, a climb or a started ball
  // would leak into the next test.
  match::DunkMatch::isStart = false;
  dunk::CameraFollow::cameraIsMove = false;
  dunk::FreeDunk::isStart = false;
  dunk::Dunkfreecamera::cameraIsMove = false;
}

void DunkTest::Load(const std::string& scene, const std::function<void()>& values, bool hardsit,
                    bool veteran, std::uint32_t seed) {
  testing_support::StandInDunkMatch::RegisterScenes(hardsit, veteran);
  // Seeding has to come before the load, because the layout is drawn from this source while the
  // scene is built.
  engine::Random::InitState(seed);
  heard_.clear();
  h.Load(scene, values);
  h.Frames(1);
}

void DunkTest::Throw(engine::Vector2 drag) {
  h.Press(kPress.x, kPress.y);
  h.Drag(kPress.x + drag.x, kPress.y + drag.y);
  h.Release();
  h.Frames(1);  // the button counts as down in its release frame; the ball goes in the next
}

engine::GameObject* DunkTest::ballObject() const {
  return h.Find("Ball");
}

dunk::SlingshotBall* DunkTest::ball() const {
  return h.Get<dunk::SlingshotBall>("Ball");
}

engine::Rigidbody2D* DunkTest::body() const {
  return h.Get<engine::Rigidbody2D>("Ball");
}

dunk::GoalCounter* DunkTest::score() const {
  return h.Get<dunk::GoalCounter>("Keepers");
}

int DunkTest::SoundCount(const std::string& clip) {
  // The requests are drained here, as a front end would, and tallied for the scene.
  if (auto* keeper = dunk::AudioController::Instance; keeper && keeper->audioSource)
    for (const auto& r : keeper->audioSource->TakeRequests()) ++heard_[r.clip];
  // The tally is kept between calls because draining empties the source; a clip that was not
  // requested reads 0.
  return heard_[clip];
}

std::vector<engine::GameObject*> DunkTest::ShownDots() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* dot : ball()->dotsObjects)
    if (dot->activeInHierarchy()) out.push_back(dot);
  return out;
}

}  // namespace dunk_test
