#include <gtest/gtest.h>

#include "DunkPlay.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/BallController.h"
#include "games/dunk/BasketController.h"
#include "games/dunk/BasketPoolManager.h"
#include "games/dunk/CameraFollow.h"
#include "games/dunk/MoneyManager.h"
#include "games/dunk/ScoreManager.h"
#include "platform/PreferencesStore.h"

using dunk_test::DunkTest;
using engine::GameObject;

namespace {

GameObject* OpenNet(const char* name, float y) {
  GameObject* net = GameObject::Create(name);
  net->tag = "Net";
  net->transform().SetPosition({0, y});
  auto* c = net->AddComponent<engine::BoxCollider2D>();
  c->SetSize({1.2f, 0.4f});
  // A trigger reports the overlap without stopping the ball, so one fall can carry on to the net
  // below.
  c->SetIsTrigger(true);
  // The goal shows here as the "IsGoal" trigger, which the test reads back for each net.
  net->AddComponent<engine::Animator>();
  return net;
}

// A ball over two nets without bottoms, one under the other, and a floor below them.
void BuildTwoNets() {
  GameObject* keepers = GameObject::Create("Keepers");
  auto* score = keepers->AddComponent<dunk::ScoreManager>();
  // With a target of 2, the second net is the winning goal, so a net that scored twice or not at
  // all would show in the score and the win count.
  score->_bestScore = 2;
  GameObject* sound = GameObject::Create("Sound");
  auto* audio = sound->AddComponent<dunk::AudioController>();
  audio->audioSource = sound->AddComponent<engine::AudioSource>();
  audio->netSound = "net";
  auto* m = GameObject::Create("GameManager")->AddComponent<testing_support::StandInDunkMatch>();
  score->gameManager = m;

  GameObject* ballObject = GameObject::Create("Ball");
  ballObject->transform().SetPosition({0, 1});
  ballObject->AddComponent<engine::Rigidbody2D>();
  ballObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  auto* ball = ballObject->AddComponent<dunk::BallController>();
  ball->power = 5;
  ball->dotsValut = 23;
  ball->gameManager = m;
  ball->scoreManager = score;

  OpenNet("Upper", -1);
  OpenNet("Lower", -3);
  GameObject* floor = GameObject::Create("Floor");
  floor->tag = "Floor";
  floor->transform().SetPosition({0, -5});
  // The box is 1 high around y -5, so its top is at -4.5 and a ball of radius 0.3 stops with its
  // centre near -4.2, clear of the lower net, which ends at -3.2.
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
}

}  // namespace

TEST_F(DunkTest, TwoNetsInOneFlightEachScoreOnce) {
  engine::SceneManager::RegisterScene("TwoNets", BuildTwoNets);
  h.Load("TwoNets");
  h.Frames(1);
  Throw({0, 0});  // dropped: it falls through both nets onto the floor
  h.Wait(2);
  EXPECT_EQ(score()->ScoreValue, 2);
  EXPECT_EQ(manager()->wins, 1);
  EXPECT_EQ(SoundCount("net"), 2);
  for (const char* name : {"Upper", "Lower"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(h.Get<engine::BoxCollider2D>(name)->enabled()) << "a net scores once";
    EXPECT_TRUE(h.Get<engine::Animator>(name)->IsTriggerSet("IsGoal"));
  }
  EXPECT_TRUE(dunk::CameraFollow::cameraIsMove);
  EXPECT_EQ(manager()->gameOvers, 1) << "and then the floor";
}

TEST_F(DunkTest, StarPaysOnceAndIsOfferedAgainWhenItsBasketComesBackFromThePool) {
  // Stored before the load, since the scene takes its opening balance from here; one star then
  // adds 10, giving 35 + 10 = 45.
  platform::PlayerPrefs::SetInt("Star", 35);
  // Only the pool's basket keeps its star, so each payment is its star's.
  Load("Dunk", [] {
    for (GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
      if (auto* c = basket->GetComponent<dunk::BasketController>(); c && c->Star) {
        c->Star->SetActive(false);
        // Clearing the pointer as well as hiding the star leaves this controller with no star to
        // reach later in the test.
        c->Star = nullptr;
      }
  });
  EXPECT_EQ(h.TextOf("Canvas/Stars"), "35")
      << "the balance is read from \"Star\" as the scene starts";
  auto* pool = dunk::BasketPoolManager::Instace;
  // Must hold before the next line indexes the list, so it stops the test instead of only
  // recording a failure.
  ASSERT_EQ(pool->pooledObjects.size(), 1u);
  GameObject* first = pool->pooledObjects[0];
  auto* controller = first->GetComponent<dunk::BasketController>();
  ASSERT_NE(controller->Star, nullptr);
  EXPECT_TRUE(first->activeSelf()) << "the pool shows its first basket";

  ScoreNext();  // through the first basket's star into its net
  EXPECT_EQ(score()->ScoreValue, 1);
  EXPECT_FALSE(controller->Star->activeSelf());
  EXPECT_EQ(dunk::MoneyManager::Instance->MoneyValue, 45);
  EXPECT_EQ(h.TextOf("Canvas/Stars"), "45");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Star"), 45) << "stored at once";
  EXPECT_EQ(SoundCount(dunk::AudioController::Instance->coinSound), 1);

  ScoreNext();  // out of the first basket, through where its star hung
  EXPECT_EQ(score()->ScoreValue, 2);
  EXPECT_EQ(dunk::MoneyManager::Instance->MoneyValue, 45) << "the star paid once";

  // This throw skips the settling wait because the zone stays armed for only a fifth of a second
  // after a release; two frames are enough for it to reach the basket.
  ThrowAtNext();  // the release arms the clearing zone, which reaches the first basket
  h.Frames(2);
  EXPECT_FALSE(first->activeSelf()) << "back in the pool";
  EXPECT_TRUE(controller->coll->enabled()) << "its net is ready to score again";
  EXPECT_EQ(pool->GetPooledObject(), first);
  // No frame runs between this call and the check below, so the star has to be showing by the time
  // the activation returns.
  first->SetActive(true);
  EXPECT_TRUE(controller->Star->activeSelf()) << "a recycled basket offers a fresh star";
}
