#include "scenes/TowerScenes.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/tower/CraneMove.h"
#include "games/tower/CraneSwing.h"
#include "games/tower/Cube.h"
#include "games/tower/FixedUpdateAnimation.h"
#include "games/tower/Freecube.h"
#include "games/tower/Freetower.h"
#include "games/tower/Gnd.h"
#include "games/tower/ObjectManager.h"
#include "games/tower/TowerGnd.h"
#include "games/tower/Towercamera.h"
#include "games/tower/Winmanager.h"
#include "hub/Mainish.h"
#include "match/MatchBooking.h"
#include "records/SceneNames.h"
#include "scenes/MatchPanels.h"
#include "scenes/MatchSeed.h"
#include "scenes/UiKit.h"
#include "scenes/Widgets.h"
#include "scenes/WorldKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// 20 units tall on the 1920 px screen: the base and a dozen cubes above it fit in one view.
constexpr float kViewHalfHeight = 10;
constexpr float kViewHalfWidth = kViewHalfHeight * 1080 / 1920;
constexpr float kGroundTop = -9;
// A base twice as tall as a cube lifts the tower off the ground, so a cube that misses the base
// falls past it onto the ground in plain view.
constexpr float kBaseHeight = 2;
constexpr float kBaseTop = kGroundTop + kBaseHeight;

// The cube's side: 1 unit is 54 px, large enough to see how far a cube overhangs the one below
// it, small enough that twelve of them and the crane fit in the view.
constexpr float kCube = 1;
// Half a cube wider than a cube, so the first drop has some slack and later ones the least.
constexpr float kBaseWidth = kCube * 1.5f;
// Unit mass and the engine's default friction: cubes that land flat stay put and only an
// overhang past the edge tips them.
constexpr float kCubeFriction = 0.6f;
// Centring reward: within a tenth of the cube's side of the cube below.
constexpr float kCentringTolerance = 0.1f * kCube;

// The crane rests distanceY (3) above the last cube; the spawn point hangs 1.25 below the
// crane, so a cube starts with 0.75 of air under it: it lands at 3.8 m/s, too slow to jolt the
// tower below past the motion threshold, and the marker cube swings clear of the tower's top.
constexpr float kCraneAboveCube = 3;
constexpr float kSpawnBelowCrane = 1.25f;
// The trolley runs 2.5 units either side of the tower's centre: its whole run stays in view
// (5.6 units each side), and a cube released near an end misses the tower by far.
constexpr float kSwingAmplitude = 2.5f;
// One swing (there and back) takes 8 s at pace 1, 4.4 s at the crane's starting pace 1.8: the
// trolley crosses the centre every 2.2 s at 3.5 units a second, so a tap must be timed, and a
// player who times it within about 20 ms lands the cube within a tenth of a unit.
constexpr float kSwingCycle = 8;
// A staked match holds its trolley over the centre for a drawn part of half a swing before it
// sets off, and changes its pace by up to 1 % at every turn: taps counted in frames then land
// off the tower within a few drops, while a player who follows the trolley sees no difference.
constexpr float kSwingPaceJitter = 0.01f;

struct TowerValues {
  int Wincount;
  float velocityThreshold;
  int levels[5];
};

TowerValues StakedValues() {
  TowerValues v{};
  // Twelve cubes: the levels fit with two cubes between them and the last one two below the
  // target, so the match is at its hardest for its last cubes; about 20 s of play.
  v.Wincount = 12;
  // Above the jolt a flat landing gives the cubes below it (the tuning tool's careful players
  // win as often with 0.9 as with 2.5), below the speed a cube reaches as it tips over an edge,
  // so a sliding tower loses before its cube reaches the ground.
  v.velocityThreshold = 1.2f;
  // Every second landed cube from the second: each at least 2 from the next, as the level steps
  // need; the third (6) loosens one more cube instead of speeding the crane up.
  v.levels[0] = 2;
  v.levels[1] = 4;
  v.levels[2] = 6;
  v.levels[3] = 8;
  v.levels[4] = 10;
  return v;
}

TowerValues FreeValues() {
  TowerValues v{};
  v.Wincount = 10;  // a practice run: a little shorter than the staked one, same feel
  v.velocityThreshold = StakedValues().velocityThreshold;  // the same rule as the staked game
  return v;
}

// The cube to drop: tagged "Cube", a dynamic box with its landing mark and centring star
// (hidden), the hit and centring sounds.
template <class CubeKind>
engine::Template CubeTemplate() {
  return [] {
    GameObject* cube = GameObject::Create("Cube");
    cube->tag = "Cube";
    Sprite(cube, "Tower/cube", {kCube, kCube}, 2);
    cube->AddComponent<engine::Rigidbody2D>();
    auto* box = cube->AddComponent<engine::BoxCollider2D>();
    box->SetSize({kCube, kCube});
    box->SetSharedMaterial({kCubeFriction, 0});
    auto* hit = cube->AddComponent<engine::AudioSource>();
    hit->clip = "Sounds/hit";
    auto* centred = cube->AddComponent<engine::AudioSource>();
    centred->clip = "Sounds/coin";
    auto* c = cube->AddComponent<CubeKind>();
    c->threshold = kCentringTolerance;
    // The landing mark darkens a cube once it has touched down; it stays.
    c->fx = Place("fx", "Untagged", {0, 0}, cube);
    Sprite(c->fx, "Tower/cube_landed", {kCube, kCube}, 3);
    c->fx->SetActive(false);
    GameObject* cool = Place("cool", "Untagged", {0, kCube}, cube);
    Sprite(cool, "Tower/cool", {kCube, kCube}, 4);
    cool->SetActive(false);
    c->cool = cool;
    return cube;
  };
}

template <class Ground, class Manager>
void BuildGroundAndBase(Manager* manager) {
  GameObject* ground = Place("Ground", "Ground", {0, kGroundTop - 0.5f});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({4 * kViewHalfWidth, 1});
  Sprite(ground, "Tower/ground", {4 * kViewHalfWidth, 1});
  ground->AddComponent<Ground>()->winmanager = manager;
  // Tagged "Cube", so a first cube landing centred on it earns the centring reward; it never
  // turns "Dead", so it is neither counted nor loosened.
  GameObject* base = Place("Base", "Cube", {0, kBaseTop - kBaseHeight / 2});
  auto* box = base->AddComponent<engine::BoxCollider2D>();
  box->SetSize({kBaseWidth, kBaseHeight});
  box->SetSharedMaterial({kCubeFriction, 0});
  Sprite(base, "Tower/base", {kBaseWidth, kBaseHeight}, 1);
}

struct Crane {
  GameObject* root;
  GameObject* spawnpos;
  GameObject* marker;
};

// The crane: its rail, and the trolley that swings along it carrying the spawn point, from
// which the ready marker (a faint cube) hangs. A varied crane draws its start and pace from the
// match's seed.
Crane BuildCrane(bool varied) {
  GameObject* crane = Place("crane", "Untagged", {0, kBaseTop + kCube / 2 + kCraneAboveCube});
  auto* animator = crane->AddComponent<engine::Animator>();
  crane->AddComponent<tower::FixedUpdateAnimation>()->animator = animator;
  crane->AddComponent<tower::CraneMove>();
  GameObject* rail = Place("Rail", "Untagged", {0, 0.6f}, crane);
  Sprite(rail, "Tower/rail", {2 * kSwingAmplitude + 2, 0.3f}, 5);
  GameObject* trolley = Place("Trolley", "Untagged", {0, 0}, crane);
  auto* swing = trolley->AddComponent<tower::CraneSwing>();
  swing->animator = animator;
  swing->amplitude = kSwingAmplitude;
  swing->cycleSeconds = kSwingCycle;
  if (varied) {
    swing->seed = MatchSeed();
    swing->randomStart = true;
    swing->paceJitter = kSwingPaceJitter;
  }
  Sprite(Place("Hook", "Untagged", {0, 0.6f}, trolley), "Tower/trolley", {0.9f, 0.5f}, 6);
  Sprite(Place("Cable", "Untagged", {0, (0.6f - kSpawnBelowCrane + kCube / 2) / 2}, trolley),
         "Tower/cable", {0.08f, 0.6f + kSpawnBelowCrane - kCube / 2}, 5);
  GameObject* spawnpos = Place("spawnpos", "Untagged", {0, -kSpawnBelowCrane}, trolley);
  GameObject* marker = Place("buildingshow", "Untagged", {0, 0}, spawnpos);
  Sprite(marker, "Tower/cube_ready", {kCube, kCube}, 5)->color = {1, 1, 1, 0.5f};
  return {crane, spawnpos, marker};
}

tower::Towercamera* BuildCamera(GameObject* crane) {
  GameObject* cam = Place("Main Camera", "MainCamera", {0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = kViewHalfHeight;
  Sprite(Place("Background", "Untagged", {0, 0, 10}, cam), "Tower/sky",
         {2 * kViewHalfWidth, 2 * kViewHalfHeight}, -10);
  auto* follow = cam->AddComponent<tower::Towercamera>();
  follow->target = crane;
  // Keeps the camera where it starts relative to the crane: the tower's top in the lower half
  // of the view, the crane above it; x follows the latest cube.
  follow->offset = cam->transform().localPosition - crane->transform().localPosition;
  follow->zcontroller = 0;
  return follow;
}

template <class Manager, class CubeKind>
void WireDrop(Manager* m, const Crane& crane, tower::Towercamera* camera, const TowerValues& v) {
  m->blockPrefab = CubeTemplate<CubeKind>();
  m->spawnpos = crane.spawnpos;
  m->buildingshow = crane.marker;
  m->camlerp = camera;
  m->crane = crane.root;
  m->craneMove = crane.root->GetComponent<tower::CraneMove>();
  m->Wincount = v.Wincount;
  m->velocityThreshold = v.velocityThreshold;
}

GameObject* SceneCanvas() {
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  ui::FirstTimeHint(canvas, "HintTower", ::ui::Say("Tap to drop the cube onto the tower."));
  return canvas;
}

/// The count of landed cubes, under its caption.
// Where a tower match's Back lies: top left.
constexpr engine::Vector2 kBackAt{-430, 880};

engine::Text* DeadCount(GameObject* canvas) {
  Label("CubesCaption", canvas, {0, 920}, {400, 48}, ::ui::Say("Cubes"), ui::type::kMinimum,
        engine::Color::white());
  return Label("deadCountTMP", canvas, {0, 810}, {400, 160}, "0", 110, engine::Color::white());
}

void BuildStaked() {
  const TowerValues v = StakedValues();
  GameObject* canvas = SceneCanvas();
  Crane crane = BuildCrane(true);
  tower::Towercamera* camera = BuildCamera(crane.root);

  GameObject* managerObject = GameObject::Create("Winmanager");
  managerObject->tag = "Winmanager";  // the cubes find their manager by this tag
  auto* m = managerObject->AddComponent<tower::Winmanager>();
  WireDrop<tower::Winmanager, tower::Cube>(m, crane, camera, v);
  m->fixedUpdateAnimation = crane.root->GetComponent<tower::FixedUpdateAnimation>();
  m->objmanager = GameObject::Create("ObjectManager")->AddComponent<tower::ObjectManager>();
  m->level1 = v.levels[0];
  m->level2 = v.levels[1];
  m->level3 = v.levels[2];
  m->level4 = v.levels[3];
  m->level5 = v.levels[4];
  m->deadCountTMP = DeadCount(canvas);
  AddStakeAndTarget(
      canvas, 680, [m] { return m->isdiamondgame; }, v.Wincount, ::ui::Say("cubes"));
  AddTowerPanels(m, canvas);
  // The match can be left at any time; while it is open, leaving asks first, since the stake
  // taken at the launch stays lost. Drops wait while it asks.
  AddLeave(
      managerObject, canvas, kBackAt, match::MatchBooking::PlayAgainStake(),
      [m] { return hub::Mainish::instance && !m->isdiamondgame && m->check; },
      [m] { m->Gotomainscene(); },
      [m](bool hold) {
        if (m->check) m->canclick = !hold;
      });
  BuildGroundAndBase<tower::Gnd>(m);
}

// The free result screen: the win or loss picture, play again and the way back.
void BuildFreeResult(GameObject* canvas, tower::Freetower* m) {
  const FreeResult r = AddFreeResult(
      canvas, {"DioamondEndscen", "winlogo", "looslogo"}, records::scene::kFreeTower,
      [m] { m->Gotomainscene(); }, ::ui::Say("Tower built!"), ::ui::Say("The tower moved"));
  m->DioamondEndscen = r.root;
  m->winlogo = r.win;
  m->looslogo = r.loss;
}

void BuildFree() {
  const TowerValues v = FreeValues();
  GameObject* canvas = SceneCanvas();
  Crane crane = BuildCrane(false);  // practice: the same crane every time
  tower::Towercamera* camera = BuildCamera(crane.root);

  GameObject* managerObject = GameObject::Create("Freetower");
  managerObject->tag = "Freetower";  // the free cubes find their manager by this tag
  auto* m = managerObject->AddComponent<tower::Freetower>();
  WireDrop<tower::Freetower, tower::Freecube>(m, crane, camera, v);
  m->deadCountTMP = DeadCount(canvas);
  MakeButton("Back", canvas, kBackAt, {200, 110}, ::ui::Say("Back"), [m] { m->Gotomainscene(); });
  BuildFreeResult(canvas, m);
  BuildGroundAndBase<tower::TowerGnd>(m);
}

}  // namespace

void BuildTowerScene(TowerSceneKind kind) {
  if (kind == TowerSceneKind::F1)
    BuildStaked();
  else
    BuildFree();
}

}  // namespace scenes
