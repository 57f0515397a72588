#include "scenes/DunkScenes.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/BallController.h"
#include "games/dunk/Ballfree.h"
#include "games/dunk/BasketController.h"
#include "games/dunk/BasketLayout.h"
#include "games/dunk/BasketPoolManager.h"
#include "games/dunk/Basketmove.h"
#include "games/dunk/CameraFollow.h"
#include "games/dunk/Dunkfreecamera.h"
#include "games/dunk/Dunkscore.h"
#include "games/dunk/FreeDunk.h"
#include "games/dunk/Freebasket.h"
#include "games/dunk/MoneyManager.h"
#include "games/dunk/ScoreManager.h"
#include "match/DunkMatch.h"
#include "records/SceneNames.h"
#include "scenes/MatchPanels.h"
#include "scenes/UiKit.h"
#include "scenes/Widgets.h"
#include "scenes/WorldKit.h"
#include "store/BallSpriteChanger.h"
#include "store/ThemeController.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The court, the same in the three scenes ------------------------------------------------------

// 18 units tall on the 1920 px screen (107 px a unit): four baskets above the ball are in view.
constexpr float kViewHalfHeight = 9;
// The view's half width at 9:16, so the walls stand at the screen's edges.
constexpr float kCourtHalfWidth = kViewHalfHeight * 1080 / 1920;
// Near the bottom of the first view: a miss of the first baskets ends the match at once.
constexpr float kFloorTop = -8.5f;
// Walls reach far above the last basket, so a wild throw never leaves the court.
constexpr float kWallHeight = 120;
// Banking off a wall is part of the game; the floor and the baskets do not bounce.
constexpr float kWallBounce = 0.5f;

constexpr float kBallRadius = 0.3f;
// Heavy enough that a thumb-length drag (about 400 px at power 5) throws one basket up.
constexpr float kBallMass = 4;
constexpr float kBallSpinDrag = 8;

// Basket, in its own space with y = 0 at the rim: two rim knobs 1.5 apart, a net that narrows to
// a shallow V, so a ball that drops in settles in the middle and can be thrown out again at any
// angle steeper than about 55 degrees without touching the rim.
constexpr float kRimHalfWidth = 0.75f;
constexpr float kRimRadius = 0.08f;
const std::vector<Vector2> kNetShape = {
    {-0.75f, 0}, {-0.5f, -0.55f}, {0, -0.8f}, {0.5f, -0.55f}, {0.75f, 0}};
// The net trigger sits inside the cup, clear of its walls, so only a ball that came in over the
// rim reaches it.
constexpr Vector2 kNetTriggerAt{0, -0.3f};
constexpr Vector2 kNetTriggerSize{0.9f, 0.3f};
// Stars hang above the opening, where a ball on its way in passes.
constexpr Vector2 kStarAt{0, 0.8f};
constexpr float kStarRadius = 0.25f;

// The clearing zone spans the court below 5.5 units under the camera's centre: after the climb
// that reaches the basket the ball has just left, never the one it rests in.
constexpr float kZoneTop = -5.5f;
constexpr float kZoneHeight = 30;

// What one match is played with: the ball's and the swings' scene values and what its baskets
// are drawn from.
struct DunkLayout {
  int target = 0;           // goals that win
  float power = 0;          // scene value of the ball
  float sensitivity = 0;    // scene value of the ball
  int dots = 0;             // scene value of the ball, at least 23
  float swingSpeed = 0;     // of the swinging baskets, before any start-up step
  int pool = 0;             // copies in the basket pool
  dunk::LayoutRanges draw;  // where the baskets go
};

// The ball waits low in the middle, clear of the floor, for its first throw.
constexpr Vector2 kBallStart{0, -7.0f};
// A basket's rim stays this far inside the walls: its knobs and a ball beside them fit.
constexpr float kBasketHalfWidth = kCourtHalfWidth - 0.85f;

// Ranges every paid and free match shares. A step must clear the net it rises beside: a ball
// thrown out of a net passes the next basket's underside at least 1.35 units from its middle
// (net half-width 0.75, ball radius 0.3, some air). Rises of 2 to 3.6 units are thrown with
// drags of 300 to 700 px at the base power, and the basket after next is in view.
dunk::LayoutRanges CommonRanges(int count) {
  dunk::LayoutRanges r;
  r.count = count;
  r.ballStart = kBallStart;
  r.halfWidth = kBasketHalfWidth;
  r.turnBack = 0.5f;  // half the steps cross back: the player cannot settle into one throw
  r.starChance = 0.35f;
  return r;
}

// The staked and one-diamond match. Five goals, and what the manager's flags make of it is felt
// from the first throw, since the ball's score steps (10 and up) are never reached:
// - plain: steps of 1.8 to 2.8 across and 2.0 to 3.0 up, two of the four later baskets swing
//   by 0.6 to 1.1 (most of a net's width, so a swinging basket is scored by timing the throw),
//   and a full second of path is shown;
// - hardsit: a little wider and higher steps, three swinging baskets, a harder throw (power
//   5.5) and less of the path (26 dots);
// - veteran: wider and higher still, three baskets swinging by 0.7 to 1.2, power 5.75, 25 dots.
// The swing speed is the basket's own 1.2; the start-up step adds 0.4, and 0.3 for hardsit and
// 0.5 for veteran, so a flagged player meets faster swings too. Each flag costs a careful
// player some wins and leaves them winning most matches; a careless one wins almost none
// (bench/dunk_fairness.cpp prints the table).
DunkLayout StakedLayout(bool hardsit, bool veteran) {
  DunkLayout l;
  l.target = 5;          // five goals: a short match for a stake, won in well under a minute
  l.sensitivity = 0.5f;  // the tuning's base value
  l.swingSpeed = 1.2f;
  l.pool = 1;  // the pool only ever shows the first basket; one copy is all it needs
  l.draw = CommonRanges(l.target);
  if (veteran) {
    l.draw.stepX = {1.9f, 3.2f};
    l.draw.stepY = {2.2f, 3.3f};
    l.draw.swinging = 3;
    l.draw.swingRange = {0.7f, 1.2f};
    l.power = 5.75f;
    l.dots = 25;
  } else if (hardsit) {
    l.draw.stepX = {1.8f, 3.0f};
    l.draw.stepY = {2.0f, 3.2f};
    l.draw.swinging = 3;
    l.draw.swingRange = {0.6f, 1.1f};
    l.power = 5.5f;
    l.dots = 26;
  } else {
    l.draw.stepX = {1.8f, 2.8f};
    l.draw.stepY = {2.0f, 3.0f};
    l.draw.swinging = 2;
    l.draw.swingRange = {0.6f, 1.1f};
    l.power = 5.0f;
    l.dots = 31;
  }
  return l;
}

// King dunk pays 1000 gold for 2: eleven goals, one past the score-10 step where the king flags'
// tuning strikes the last throw, on the plain staked steps with few, gentle swings (0.4 to 0.8)
// and a long path (the player is not to lose the twelfth of a long run to a guess). The flags
// add a swinging basket, a harder throw, fewer dots and the faster swings of the staked game.
DunkLayout KingLayout(bool hardsit, bool veteran) {
  DunkLayout l = StakedLayout(false, false);
  l.target = 11;
  l.draw.count = l.target;
  l.draw.swinging = veteran ? 2 : 1;
  l.draw.swingRange = {0.4f, 0.8f};
  l.power = veteran ? 5.75f : hardsit ? 5.5f : 5.0f;
  l.dots = veteran ? 34 : hardsit ? 36 : 40;
  return l;
}

DunkLayout FreeLayout() {
  DunkLayout l;
  l.target = 10;   // a practice run long enough to learn the throw
  l.power = 5.0f;  // the paid scenes' base power, so practice carries over
  l.sensitivity = 0.5f;
  l.dots = 31;          // a full second of flight, to learn the arc
  l.swingSpeed = 1.0f;  // the free basket's own speed: 1 rad/s
  l.pool = 1;           // the pool only ever shows the first basket
  l.draw = CommonRanges(l.target);
  // The plain staked ranges, so practice is for the real thing, with gentler sways to learn
  // timing on.
  l.draw.stepX = {1.8f, 2.8f};
  l.draw.stepY = {2.0f, 3.0f};
  l.draw.swinging = 3;
  l.draw.swingRange = {0.4f, 0.8f};
  return l;
}

// A basket: root tagged "basket" carrying the net's body, two rim knobs, the net trigger and
// maybe a star. Swinging baskets get the scene's swing component.
GameObject* BuildBasket(DunkSceneKind kind, const dunk::PlacedBasket& place, float swingSpeed,
                        match::DunkMatch* manager) {
  GameObject* basket = Place("Basket", "basket", place.at);
  Sprite(basket, "Dunk/basket", {1.7f, 0.6f}, 1);
  auto* netBody = basket->AddComponent<engine::EdgeCollider2D>();
  netBody->SetPoints(kNetShape);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* rim =
        Place(side < 0 ? "RimLeft" : "RimRight", "Rim", {side * kRimHalfWidth, 0}, basket);
    rim->AddComponent<engine::CircleCollider2D>()->SetRadius(kRimRadius);
  }
  GameObject* net = Place("Net", "Net", kNetTriggerAt, basket);
  auto* netTrigger = net->AddComponent<engine::BoxCollider2D>();
  netTrigger->SetSize(kNetTriggerSize);
  netTrigger->SetIsTrigger(true);
  net->AddComponent<engine::Animator>();
  Sprite(net, "Dunk/net", {1.3f, 0.8f}, 0);
  auto* controller = basket->AddComponent<dunk::BasketController>();
  controller->coll = netTrigger;
  if (place.star) {
    GameObject* star = Place("Star", "Star", kStarAt, basket);
    Sprite(star, "Dunk/star", {0.5f, 0.5f}, 2);
    auto* c = star->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(kStarRadius);
    c->SetIsTrigger(true);
    controller->Star = star;
  }
  if (place.swing > 0) {
    dunk::SwingingBasket* swing = nullptr;
    if (kind == DunkSceneKind::FreeDunk) {
      swing = basket->AddComponent<dunk::Freebasket>();
      swing->startPosition = place.at.x;  // the free basket swings about where it is placed
    } else {
      auto* move = basket->AddComponent<dunk::Basketmove>();
      move->dunkManager = manager;
      swing = move;
    }
    swing->speed = swingSpeed;
    swing->range = place.swing;
    // Moved at the swing's speed, so a ball resting in its net rides along.
    auto* body = basket->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  return basket;
}

void BuildCourt() {
  GameObject* floor = Place("Floor", "Floor", {0, kFloorTop - 0.5f});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({2 * kCourtHalfWidth + 2, 1});
  Sprite(floor, "Dunk/floor", {2 * kCourtHalfWidth + 2, 1});
  for (float side : {-1.0f, 1.0f}) {
    GameObject* wall = Place(side < 0 ? "WallLeft" : "WallRight", "Wall",
                             {side * (kCourtHalfWidth + 0.5f), kFloorTop + kWallHeight / 2});
    auto* c = wall->AddComponent<engine::BoxCollider2D>();
    c->SetSize({1, kWallHeight});
    c->SetSharedMaterial({0.4f, kWallBounce});
    // The court wears the theme chosen in the skin shop.
    wall->AddComponent<store::ThemeController>()->WallRenderer =
        Sprite(wall, "Themes/0/wall_0", {1, kWallHeight});
  }
}

GameObject* BuildCamera(DunkSceneKind kind, GameObject* ball) {
  GameObject* cam = Place("Main Camera", "MainCamera", {0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = kViewHalfHeight;
  GameObject* background = Place("Background", "Untagged", {0, 0, 10}, cam);
  background->AddComponent<store::ThemeController>()->BgRenderer =
      Sprite(background, "Themes/0/bg_0", {2 * kCourtHalfWidth, 2 * kViewHalfHeight}, -10);
  GameObject* zone = Place("ClearZone", "DestroyPool", {0, kZoneTop - kZoneHeight / 2}, cam);
  // Static and kinematic bodies never touch; a weightless dynamic body lets the zone see the
  // baskets, and it must not sleep through its 0.2 s.
  auto* body = zone->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
  auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize({2 * kCourtHalfWidth + 2, kZoneHeight});
  trigger->SetIsTrigger(true);
  zone->SetActive(false);
  dunk::ClimbingCamera* follow = nullptr;
  if (kind == DunkSceneKind::FreeDunk)
    follow = cam->AddComponent<dunk::Dunkfreecamera>();
  else
    follow = cam->AddComponent<dunk::CameraFollow>();
  follow->target = ball;
  follow->destroyColl = zone;
  return cam;
}

// The ball and its dots; the variant's component is added by the caller.
GameObject* BuildBall(Vector2 at) {
  GameObject* ball = Place("Ball", "Player", at);
  auto* look = Sprite(ball, "Balls/0", {2 * kBallRadius, 2 * kBallRadius}, 3);
  ball->AddComponent<store::BallSpriteChanger>()->CurrentSprite = look;
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  body->SetMass(kBallMass);
  // It may rest in a swinging basket, which is moved rather than simulated and would never wake
  // a sleeping ball. Gravity scale 1: the path preview uses the world's gravity.
  body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
  // A ball that drops into a net rolls to rest in it instead of rocking from side to side for
  // as long as the match lasts; the spin's drag leaves the flight, and so the preview, alone.
  body->SetAngularDrag(kBallSpinDrag);
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
  return ball;
}

engine::Template DotTemplate() {
  return [] {
    GameObject* dot = GameObject::Create("Dot");
    Sprite(dot, "Dunk/dot", {0.16f, 0.16f}, 4);
    return dot;
  };
}

// Screen pixels a finger may move in a tap: a release within it is no throw.
constexpr float kTapDistance = 24;

template <class Ball>
Ball* AddBall(GameObject* ballObject, const DunkLayout& l) {
  auto* ball = ballObject->AddComponent<Ball>();
  ball->power = l.power;
  ball->sensitivity = l.sensitivity;
  ball->minDrag = kTapDistance;
  ball->dotsValut = l.dots;
  ball->dotPrefab = DotTemplate();
  ball->dotsTransform = GameObject::Create("Dots");
  return ball;
}

void BuildSound() {
  GameObject* o = GameObject::Create("Sound");
  auto* keeper = o->AddComponent<dunk::AudioController>();
  keeper->audioSource = o->AddComponent<engine::AudioSource>();
  keeper->bounseSound = "Sounds/bounce";
  keeper->rimSound = "Sounds/rim";
  keeper->netSound = "Sounds/net";
  keeper->shotSound = "Sounds/shot";
  keeper->coinSound = "Sounds/coin";
}

// The free scene's result screen, hidden until the match ends; it says that nothing was won.
void BuildFreeResult(GameObject* canvas, dunk::FreeDunk* manager) {
  const FreeResult r = AddFreeResult(
      canvas, {"Result", "Win", "Lose"}, records::scene::kFreeDunk,
      [manager] { manager->Mainscene(); }, ::ui::Say("You won!"), ::ui::Say("Game over"));
  manager->diamondend = r.root;
  manager->winimg = r.win;
  manager->loosimg = r.loss;
  Label("EarnCaption", r.root, {-130, 200}, {420, 70}, ::ui::Say("Gold won"), ui::type::kBody);
  manager->earncoins =
      Label("Earn", r.root, {170, 200}, {160, 70}, "0", ui::type::kBody, ui::colors::kGold);
}

}  // namespace

void BuildDunkScene(DunkSceneKind kind, const DunkManagerSeam& addManager) {
  const bool isFree = kind == DunkSceneKind::FreeDunk;

  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  // The HUD, left to right: the target a staked match must reach, the score, the stars held.
  engine::Text* bestText = nullptr;
  if (!isFree) {
    bestText = Label("Best", canvas, {-380, 860}, {240, 100}, "0", 50, engine::Color::white());
    Label("TargetCaption", canvas, {-380, 790}, {240, 50}, ::ui::Say("Target"), ui::type::kMinimum,
          engine::Color::white());
  }
  Label("ScoreCaption", canvas, {0, 895}, {300, 50}, ::ui::Say("Score"), ui::type::kMinimum,
        engine::Color::white());
  engine::Text* scoreText =
      Label("Score", canvas, {0, 770}, {400, 180}, "0", 120, engine::Color::white());
  ui::Picture("StarIcon", canvas, {320, 860}, {64, 64}, "Dunk/star")
      ->GetComponent<engine::Image>()
      ->raycastTarget = false;
  engine::Text* starText =
      Label("Stars", canvas, {420, 860}, {140, 100}, "0", 50, engine::Color::white());

  BuildCourt();
  BuildSound();
  GameObject* ballObject = BuildBall(kBallStart);
  BuildCamera(kind, ballObject);

  GameObject* keepers = GameObject::Create("Keepers");
  auto* stars = keepers->AddComponent<dunk::MoneyManager>();
  stars->MoneyText = starText;

  GameObject* managerObject = GameObject::Create("GameManager");
  match::DunkMatch* manager = nullptr;
  DunkLayout l;
  if (isFree) {
    l = FreeLayout();
    auto* freeManager = managerObject->AddComponent<dunk::FreeDunk>();
    freeManager->BALL = ballObject;
    BuildFreeResult(canvas, freeManager);
    // Drawn over the result screen: the way back to the hub, during the match and after it.
    MakeButton("Back", canvas, {-400, -860}, {220, 110}, ::ui::Say("Back"),
               [freeManager] { freeManager->Mainscene(); });
    auto* score = keepers->AddComponent<dunk::Dunkscore>();
    score->ScoreText = scoreText;
    score->_bestScore = l.target;
    score->gameManager = freeManager;
    AddBall<dunk::Ballfree>(ballObject, l)->gameManager = freeManager;
  } else {
    auto* score = keepers->AddComponent<dunk::ScoreManager>();
    score->ScoreText = scoreText;
    score->BestScoreText = bestText;
    if (addManager) manager = addManager(managerObject, {canvas, ballObject, score});
    // The manager woke as it was added, so its difficulty flags are known here.
    const bool hardsit = manager && manager->hardsit, veteran = manager && manager->veteran;
    l = kind == DunkSceneKind::Dunk ? StakedLayout(hardsit, veteran) : KingLayout(hardsit, veteran);
    score->_bestScore = l.target;
    score->gameManager = manager;
    auto* ball = AddBall<dunk::BallController>(ballObject, l);
    ball->gameManager = manager;
    ball->scoreManager = score;
  }

  // Each match draws its own baskets, so no remembered sequence of throws wins the next one.
  const std::vector<dunk::PlacedBasket> baskets = dunk::DrawLayout(l.draw);
  GameObject* poolObject = Place("BasketPool", "Untagged", baskets.front().at);
  auto* pool = poolObject->AddComponent<dunk::BasketPoolManager>();
  pool->amountToPool = l.pool;
  const dunk::PlacedBasket first = baskets.front();
  const float swingSpeed = l.swingSpeed;
  pool->objectToPool = [kind, first, swingSpeed, manager] {
    return BuildBasket(kind, first, swingSpeed, manager);
  };
  for (std::size_t i = 1; i < baskets.size(); ++i)
    BuildBasket(kind, baskets[i], swingSpeed, manager);
  ui::FirstTimeHint(canvas, "HintDunk",
                    ::ui::Say("Press on the ball, drag back and let go to throw."));
}

}  // namespace scenes
