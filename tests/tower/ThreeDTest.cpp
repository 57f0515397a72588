// The three-dimensional variant of the drop, on the engine's 3D bodies: the stacking manager,
// the spawner with its marker, the block and tower contact rules, and the followers.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "games/tower/BBlockScript.h"
#include "games/tower/BlockMovement.h"
#include "games/tower/BlockSpawner.h"
#include "games/tower/BlockStackingManager.h"
#include "games/tower/CameraLerp.h"
#include "games/tower/CcameraFollow.h"
#include "games/tower/Rotateyy.h"
#include "games/tower/Tower.h"
#include "games/tower/Winmanager.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Returns a factory, not a block: each call of the result builds a new object with its own body. A
// spawner keeps the factory as its prefab, while a test that wants one block at once writes
// Block()().
engine::Template Block() {
  return [] {
    GameObject* o = GameObject::Create("Block");
    o->tag = "Block";
    o->AddComponent<engine::Rigidbody>();
    return o;
  };
}

// A scene built by the test's own builder.
void LoadBuilt(testing_support::SceneHarness& h, std::function<void()> build) {
  // The builder runs when the scene is loaded. The tests' builders capture their locals by
  // reference, so the scene must not be loaded again once the test that registered it has
  // returned.
  engine::SceneManager::RegisterScene("Tower3D", std::move(build));
  h.Load("Tower3D");
}

void Tap(testing_support::SceneHarness& h) {
  h.Press(540, 960);
  h.Release();
}

}  // namespace

// Follows one block from waiting, through the drop, to falling out of play. The manager signals
// its state through currentBlock: set while a block waits, null from the drop until the next one
// is spawned.
TEST(Tower3D, APressDropsTheWaitingBlockAndTheNextComesHalfASecondLater) {
  testing_support::SceneHarness h;
  tower::BlockStackingManager* m = nullptr;
  LoadBuilt(h, [&m] {
    GameObject* spawn = GameObject::Create("spawnPoint");
    spawn->transform().localPosition = {0, 4, 0};
    m = GameObject::Create("Manager")->AddComponent<tower::BlockStackingManager>();
    m->blockPrefab = Block();
    m->spawnPoint = spawn;
  });
  h.Frames(2);
  GameObject* first = m->currentBlock;
  ASSERT_NE(first, nullptr);
  // A kinematic body ignores gravity, which is what holds the block at the spawn point until the
  // press.
  EXPECT_TRUE(first->GetComponent<engine::Rigidbody>()->isKinematic());
  h.Wait(0.5);
  EXPECT_EQ(first->transform().position(), (Vector3{0, 4, 0}));  // it waits
  Tap(h);
  auto* body = first->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  // Strictly below -10, because gravity has already added to the starting speed by the time the
  // tap returns.
  EXPECT_LT(body->velocity().y, -10);  // dropped at 10 m/s, then gravity
  EXPECT_EQ(m->currentBlock, nullptr);
  // This tap falls in the gap when currentBlock is null, so it must neither fail nor disturb the
  // spawn that the first tap set going.
  Tap(h);  // nothing waits to be dropped yet
  h.Wait(0.5);
  ASSERT_NE(m->currentBlock, nullptr);
  EXPECT_NE(m->currentBlock, first);
  EXPECT_TRUE(m->currentBlock->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(h.logs().Contains("Game Over"));
  // From y = 4 to -5 is 9 units, which takes 0.9 s at 10 m/s even without gravity. Half a second
  // after the drop the game is therefore still on, and a second later the block is well past the
  // limit.
  h.Wait(1);  // the first block has fallen past -5
  EXPECT_TRUE(h.logs().Contains("Game Over"));
  // One fallen block and one waiting: the end of the game is only logged here, with no block
  // removed and none added.
  EXPECT_EQ(engine::Object::FindGameObjectsWithTag("Block").size(), 2u);  // nothing else changes
}

// Presses come both too early and too often, to show that the marker's pause limits the rate and
// Wincount limits the total.
TEST(Tower3D, TheSpawnerKeepsTheMarkerCadenceAndStopsAtTheManagersWincount) {
  testing_support::SceneHarness h;
  tower::BlockSpawner* s = nullptr;
  LoadBuilt(h, [&s] {
    auto* manager = GameObject::Create("Winmanager")->AddComponent<tower::Winmanager>();
    manager->Wincount = 3;
    manager->SetEnabled(false);  // only its Wincount is read
    s = GameObject::Create("Spawner")->AddComponent<tower::BlockSpawner>();
    s->blockPrefab = Block();
    s->spawnpos = GameObject::Create("spawnpos");
    s->buildingshow = GameObject::Create("buildingshow");
    s->winmanager = manager;
  });
  h.Frames(1);
  Tap(h);
  EXPECT_EQ(s->clicks, 1);
  // The marker goes out with the drop; while it is hidden a press is not counted, as the tap 0.3 s
  // later shows.
  EXPECT_FALSE(s->buildingshow->activeSelf());
  h.Wait(0.3);
  Tap(h);
  EXPECT_EQ(s->clicks, 1);
  // Four taps for the two clicks still left before Wincount 3, so the count has to stop at the
  // limit and not because the taps ran out.
  for (int i = 0; i < 4; ++i) {
    h.Wait(0.5);
    Tap(h);
  }
  EXPECT_EQ(s->clicks, 3);
  EXPECT_FALSE(s->enabled());
  // One block for each counted click; the ignored taps made none.
  EXPECT_EQ(engine::Object::FindGameObjectsWithTag("Block").size(), 3u);
}

// The contact methods are called directly, so the tag rules are checked without having to bring
// bodies together. The two rules are opposites: the block script freezes its own body on meeting a
// "Block", while the tower freezes whatever enters it unless that is a "Block".
TEST(Tower3D, BlocksAndTheTowerStopWhatTheyTouch) {
  testing_support::SceneHarness h;
  LoadBuilt(h, [] {
    Block()()->AddComponent<tower::BBlockScript>();
    GameObject::Create("Tower")->AddComponent<tower::Tower>();
    GameObject* cube = Block()();
    // The name is what Find looks for below; the tag is what the contact rules look at.
    cube->name = "Cube";
    cube->tag = "Cube";
  });
  h.Frames(1);
  auto* block = engine::Object::FindObjectOfType<tower::BBlockScript>();
  GameObject* cube = engine::Object::Find("Cube");
  block->OnCollisionEnter(cube);  // a "Cube" is no block
  EXPECT_FALSE(block->GetComponent<engine::Rigidbody>()->isKinematic());
  block->OnCollisionEnter(GameObject::Create("Other"));
  EXPECT_FALSE(block->GetComponent<engine::Rigidbody>()->isKinematic());
  GameObject* other = Block()();
  block->OnCollisionEnter(other);
  EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic());

  auto* tower = engine::Object::FindObjectOfType<tower::Tower>();
  // Still loose here also shows that the earlier contact froze only the block with the script and
  // not the one it touched.
  tower->OnTriggerEnter(other);  // a "Block" passes
  EXPECT_FALSE(other->GetComponent<engine::Rigidbody>()->isKinematic());
  tower->OnTriggerEnter(cube);
  EXPECT_TRUE(cube->GetComponent<engine::Rigidbody>()->isKinematic());
  // Taken after the freeze: half a second of gravity would move a body that was still loose.
  Vector3 at = cube->transform().position();
  h.Wait(0.5);
  EXPECT_EQ(cube->transform().position(), at);
}

// All the followers share one still block at (1, 2, 3), so each expected position can be worked
// out by hand. The single first frame checks the size of a step, and the 59 after it check where
// the motion settles.
TEST(Tower3D, TheFollowersMoveTheirShareOfTheWayEachFrame) {
  testing_support::SceneHarness h;
  GameObject *block = nullptr, *mover = nullptr, *lerpCam = nullptr, *followCam = nullptr,
             *spinner = nullptr;
  LoadBuilt(h, [&] {
    block = GameObject::Create("Latest");
    block->transform().localPosition = {1, 2, 3};
    auto* manager = GameObject::Create("Winmanager")->AddComponent<tower::Winmanager>();
    manager->currentBlock = block;
    // Switched off so that the manager only hands out currentBlock and does not run a game of its
    // own.
    manager->SetEnabled(false);
    mover = GameObject::Create("Mover");
    mover->transform().localPosition = {5, 0, 7};
    mover->AddComponent<tower::BlockMovement>()->winmanager = manager;
    lerpCam = GameObject::Create("LerpCam");
    lerpCam->transform().localPosition = {0, 0, -10};
    auto* lerp = lerpCam->AddComponent<tower::CameraLerp>();
    lerp->targetPosition = block;
    lerp->targetz = block;
    lerp->zcontroller = -13;
    lerp->offset = {0, 1, 0};
    followCam = GameObject::Create("FollowCam");
    auto* follow = followCam->AddComponent<tower::CcameraFollow>();
    follow->target = block;
    follow->offset = {0, 0, -4};
    spinner = GameObject::Create("Spinner");
    spinner->AddComponent<tower::Rotateyy>();
  });
  h.Frames(1);
  const float dt = 1.0f / 60;
  // Ten units above the block, a share dt × 5 of the way each frame; x and z stay.
  Vector3 m = mover->transform().position();
  // The goal is y = 2 + 10 = 12 and the mover starts at 0, so the first frame covers 12 × 5 / 60 =
  // 1 unit.
  EXPECT_NEAR(m.y, 12 * dt * 5, 1e-4f);
  EXPECT_EQ(m.x, 5);
  EXPECT_EQ(m.z, 7);
  // The 3D camera turns toward the block + (0, 1, -10) = (1, 3, -7): offset.z = -13 + the
  // block's z.
  EXPECT_EQ(lerpCam->GetComponent<tower::CameraLerp>()->offset.z, -10);
  Vector3 c = lerpCam->transform().position();
  EXPECT_GT(c.x, 0);
  EXPECT_GT(c.y, 0);
  // The distance from the origin goes evenly from 10 to √59 ≈ 7.68, by a share of 0.125 / 60:
  // about 9.9952 after one frame. A straight-line move would give about 9.9938, which is outside
  // the tolerance, so this tells turning from sliding.
  EXPECT_NEAR(c.magnitude(), 10 + (std::sqrt(59.0f) - 10) * 0.125f * dt, 1e-3f);
  // The follow camera: an eighth of the way each frame, looking at the block.
  h.Frames(59);
  // The block (1, 2, 3) plus the offset (0, 0, -4). With 7/8 of the distance left after each
  // frame, 60 frames leave about 0.0003 of the first 2.45 units, far below the 0.01 allowed.
  Vector3 goal{1, 2, -1};
  Vector3 f = followCam->transform().position();
  EXPECT_LT((f - goal).magnitude(), 0.01f);
  Vector3 look = followCam->transform().forward();
  Vector3 toBlock = block->transform().position() - f;
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(look, toBlock / toBlock.magnitude()), 0.999f);
  // 100 degrees a second about the vertical axis: 100 degrees after a second.
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 100, 0.5f);
}
