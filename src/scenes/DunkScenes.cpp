#include "scenes/DunkScenes.h"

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
#include "scenes/Widgets.h"
#include "store/BallSpriteChanger.h"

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

// One basket of a layout: where it is, whether it holds a star, how far it swings (0: it stays).
struct BasketPlace {
  Vector2 at;
  bool star = false;
  float swing = 0;
};

struct DunkLayout {
  int target = 0;                    // goals that win
  float power = 0;                   // scene value of the ball
  float sensitivity = 0;             // scene value of the ball
  int dots = 0;                      // scene value of the ball, at least 23
  float swingSpeed = 0;              // of the swinging baskets, before any start-up step
  int pool = 0;                      // copies in the basket pool
  Vector2 ballStart;                 // where the ball waits for the first throw
  std::vector<BasketPlace> baskets;  // the first is the pool's
};

// Where a ball resting in a basket's net sits, relative to the basket.
constexpr Vector2 kRestInNet{0, -0.465f};

// Baskets each one step from the last, the ball waiting one step before the first (as if it
// rested in a basket there), so every throw is the same throw.
std::vector<BasketPlace> Staircase(Vector2 first, Vector2 step, int count) {
  std::vector<BasketPlace> out;
  for (int i = 0; i < count; ++i) out.push_back({first + step * static_cast<float>(i)});
  return out;
}

// Baskets alternating between x = −halfSpan and +halfSpan, rise apart.
std::vector<BasketPlace> Zigzag(float firstY, float halfSpan, float rise, int count) {
  std::vector<BasketPlace> out;
  for (int i = 0; i < count; ++i)
    out.push_back({{i % 2 == 0 ? -halfSpan : halfSpan, firstY + rise * static_cast<float>(i)}});
  return out;
}

// Where the ball of a zigzag waits: as if it rested in a basket one step before the first.
Vector2 ZigzagStart(const std::vector<BasketPlace>& baskets) {
  Vector2 first = baskets[0].at, second = baskets[1].at;
  return Vector2{second.x, 2 * first.y - second.y} + kRestInNet;
}

DunkLayout StakedLayout() {
  DunkLayout l;
  l.target = 5;          // five goals: a short match for a stake, won in well under a minute
  l.power = 5.0f;        // the tuning's base power, so the throw feels the same all match
  l.sensitivity = 0.5f;  // the tuning's base value
  l.dots = 31;           // a full second of flight: the arc is seen reaching the next basket
  l.swingSpeed = 1.2f;   // 1.6 rad/s after the start-up step: a slow sway
  l.pool = 1;            // the pool only ever shows the first basket; one copy is all it needs
  // Steps of (1.75, 2.8): wide enough that the ball rises beside the next net and drops into
  // it; five of them fit between the walls.
  const Vector2 step{1.75f, 2.8f};
  l.baskets = Staircase({-2.95f, -4.0f}, step, l.target);
  l.ballStart = l.baskets[0].at - step + kRestInNet;
  // Two stars on the way, one in the pool's basket: a reason to aim true, not just to score.
  l.baskets[0].star = true;
  l.baskets[3].star = true;
  // The last basket sways, by less than the slack of its net, so a sure throw scores whatever
  // the phase; the manager's difficulty flags make it sway faster.
  l.baskets[4].swing = 0.15f;
  return l;
}

DunkLayout KingLayout() {
  DunkLayout l;
  l.target = 12;         // two goals past the score-10 step, so the king flags' tuning is felt
  l.power = 5.0f;        // the tuning's base power
  l.sensitivity = 0.5f;  // the tuning's base value
  l.dots = 23;           // the fewest the tuning allows: the king match is the hard one
  l.swingSpeed = 1.2f;   // 1.6 to 3.4 rad/s after the start-up step, by the manager's flags
  l.pool = 1;            // the pool only ever shows the first basket
  // Across the court and up: each throw is a long diagonal, the side changing every time.
  l.baskets = Zigzag(-4.0f, 2.3f, 3.0f, l.target);
  l.ballStart = ZigzagStart(l.baskets);
  for (std::size_t i = 1; i < l.baskets.size(); ++i) {
    if (i % 3 == 2) l.baskets[i].swing = 0.6f;  // every third basket sways by most of a net's width
    if (i % 4 == 1) l.baskets[i].star = true;
  }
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
  l.baskets = Zigzag(-4.0f, 2.3f, 3.0f, l.target);
  l.ballStart = ZigzagStart(l.baskets);
  for (std::size_t i = 1; i < l.baskets.size(); ++i) {
    if (i % 3 == 2) l.baskets[i].swing = 0.4f;  // gentle sways, to practise timing
    if (i % 3 == 1) l.baskets[i].star = true;
  }
  return l;
}

GameObject* Place(const std::string& name, const std::string& tag, Vector3 at,
                  GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = tag;
  o->transform().localPosition = at;
  return o;
}

engine::SpriteRenderer* Picture(GameObject* o, const std::string& sprite, Vector2 size,
                                int order = 0) {
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->sprite = sprite;
  s->size = size;
  s->sortingOrder = order;
  return s;
}

// A basket: root tagged "basket" carrying the net's body, two rim knobs, the net trigger and
// maybe a star. Swinging baskets get the scene's swing component.
GameObject* BuildBasket(DunkSceneKind kind, const BasketPlace& place, float swingSpeed,
                        match::DunkMatch* manager) {
  GameObject* basket = Place("Basket", "basket", place.at);
  Picture(basket, "Dunk/basket", {1.7f, 0.6f}, 1);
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
  Picture(net, "Dunk/net", {1.3f, 0.8f}, 0);
  auto* controller = basket->AddComponent<dunk::BasketController>();
  controller->coll = netTrigger;
  if (place.star) {
    GameObject* star = Place("Star", "Star", kStarAt, basket);
    Picture(star, "Dunk/star", {0.5f, 0.5f}, 2);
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
  }
  return basket;
}

void BuildCourt() {
  GameObject* floor = Place("Floor", "Floor", {0, kFloorTop - 0.5f});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({2 * kCourtHalfWidth + 2, 1});
  Picture(floor, "Dunk/floor", {2 * kCourtHalfWidth + 2, 1});
  for (float side : {-1.0f, 1.0f}) {
    GameObject* wall = Place(side < 0 ? "WallLeft" : "WallRight", "Wall",
                             {side * (kCourtHalfWidth + 0.5f), kFloorTop + kWallHeight / 2});
    auto* c = wall->AddComponent<engine::BoxCollider2D>();
    c->SetSize({1, kWallHeight});
    c->SetSharedMaterial({0.4f, kWallBounce});
    Picture(wall, "Themes/0/wall_0", {1, kWallHeight});
  }
}

GameObject* BuildCamera(DunkSceneKind kind, GameObject* ball) {
  GameObject* cam = Place("Main Camera", "MainCamera", {0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = kViewHalfHeight;
  Picture(Place("Background", "Untagged", {0, 0, 10}, cam), "Themes/0/bg_0",
          {2 * kCourtHalfWidth, 2 * kViewHalfHeight}, -10);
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
  auto* look = Picture(ball, "Balls/0", {2 * kBallRadius, 2 * kBallRadius}, 3);
  ball->AddComponent<store::BallSpriteChanger>()->CurrentSprite = look;
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  body->SetMass(kBallMass);
  // It may rest in a swinging basket, which is moved rather than simulated and would never wake
  // a sleeping ball. Gravity scale 1: the path preview uses the world's gravity.
  body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
  return ball;
}

engine::Template DotTemplate() {
  return [] {
    GameObject* dot = GameObject::Create("Dot");
    Picture(dot, "Dunk/dot", {0.16f, 0.16f}, 4);
    return dot;
  };
}

template <class Ball>
Ball* AddBall(GameObject* ballObject, const DunkLayout& l) {
  auto* ball = ballObject->AddComponent<Ball>();
  ball->power = l.power;
  ball->sensitivity = l.sensitivity;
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

// The free scene's result screen, hidden until the match ends.
void BuildFreeResult(GameObject* canvas, dunk::FreeDunk* manager) {
  GameObject* result = Panel("Result", canvas, {0, 0}, {1080, 1920}, {0, 0, 0, 0.7f});
  manager->diamondend = result;
  manager->winimg = Panel("Win", result, {0, 300}, {600, 400}, {0.2f, 0.7f, 0.3f, 1});
  Label("Text", manager->winimg, {0, 0}, {560, 200}, "You won!", 80, engine::Color::white());
  manager->loosimg = Panel("Lose", result, {0, 300}, {600, 400}, {0.7f, 0.2f, 0.2f, 1});
  Label("Text", manager->loosimg, {0, 0}, {560, 200}, "Game over", 80, engine::Color::white());
  manager->earncoins = Label("Earn", result, {0, -50}, {600, 120}, "0", 60, engine::Color::white());
  result->SetActive(false);
}

}  // namespace

void BuildDunkScene(DunkSceneKind kind, const DunkManagerSeam& addManager) {
  const DunkLayout l = kind == DunkSceneKind::Dunk       ? StakedLayout()
                       : kind == DunkSceneKind::KingDunk ? KingLayout()
                                                         : FreeLayout();
  const bool isFree = kind == DunkSceneKind::FreeDunk;

  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  engine::Text* scoreText =
      Label("Score", canvas, {0, 770}, {400, 180}, "0", 120, engine::Color::white());
  engine::Text* starText =
      Label("Stars", canvas, {380, 860}, {240, 100}, "0", 50, engine::Color::white());

  BuildCourt();
  BuildSound();
  GameObject* ballObject = BuildBall(l.ballStart);
  BuildCamera(kind, ballObject);

  GameObject* keepers = GameObject::Create("Keepers");
  auto* stars = keepers->AddComponent<dunk::MoneyManager>();
  stars->MoneyText = starText;

  GameObject* managerObject = GameObject::Create("GameManager");
  match::DunkMatch* manager = nullptr;
  if (isFree) {
    auto* freeManager = managerObject->AddComponent<dunk::FreeDunk>();
    freeManager->BALL = ballObject;
    BuildFreeResult(canvas, freeManager);
    // Drawn over the result screen: the way back to the hub, during the match and after it.
    MakeButton("Back", canvas, {-400, -860}, {220, 110}, "Back",
               [freeManager] { freeManager->Mainscene(); });
    auto* score = keepers->AddComponent<dunk::Dunkscore>();
    score->ScoreText = scoreText;
    score->_bestScore = l.target;
    score->gameManager = freeManager;
    AddBall<dunk::Ballfree>(ballObject, l)->gameManager = freeManager;
  } else {
    auto* score = keepers->AddComponent<dunk::ScoreManager>();
    score->ScoreText = scoreText;
    score->BestScoreText =
        Label("Best", canvas, {-380, 860}, {240, 100}, "0", 50, engine::Color::white());
    score->_bestScore = l.target;
    if (addManager) manager = addManager(managerObject, {canvas, ballObject, score});
    score->gameManager = manager;
    auto* ball = AddBall<dunk::BallController>(ballObject, l);
    ball->gameManager = manager;
    ball->scoreManager = score;
  }

  GameObject* poolObject = Place("BasketPool", "Untagged", l.baskets.front().at);
  auto* pool = poolObject->AddComponent<dunk::BasketPoolManager>();
  pool->amountToPool = l.pool;
  const BasketPlace first = l.baskets.front();
  const float swingSpeed = l.swingSpeed;
  pool->objectToPool = [kind, first, swingSpeed, manager] {
    return BuildBasket(kind, first, swingSpeed, manager);
  };
  for (std::size_t i = 1; i < l.baskets.size(); ++i)
    BuildBasket(kind, l.baskets[i], swingSpeed, manager);
}

}  // namespace scenes
