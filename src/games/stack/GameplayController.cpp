/*
 * Builds the tower one tap at a time. InitGame resets the base, the speed and the draws, and
 * StartGame then brings the first slab. From there Tap compares currentBlock, the sliding slab,
 * with baseBlock, the tower's top: a miss ends the game, while a hit makes the slab the new
 * baseBlock and BringBlock sends the next one. Axis() is shared by placing, tapping and cutting,
 * so it must not change while a slab is in play.
 */
#include "games/stack/GameplayController.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "games/stack/BlockScript.h"
#include "games/stack/CameraController.h"
#include "games/stack/ColorController.h"
#include "games/stack/GameManager.h"
#include "games/stack/MeshUVAdjuster.h"
#include "games/stack/ScoreAndCashManager.h"
#include "games/stack/kit/ObjectPooler.h"
#include "games/stack/kit/SoundManager.h"
#include "games/stack/kit/VectorHelper.h"

namespace stack {
namespace {

using engine::Vector3;

/// How far a slab slides past the tower's centre each way, in bottom-slab widths (plus half its
/// own width).
constexpr float kSlideReach = 0.85f;

float Along(Vector3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void Play(AudioClips clip) {
  if (SoundManager* s = SoundManager::Instance()) s->playSound(clip);
}

void SetMaterial(engine::GameObject* o, const std::shared_ptr<engine::Material>& m) {
  if (auto* r = o->GetComponent<engine::MeshRenderer>()) r->material = m;
}

std::shared_ptr<engine::Material> MaterialOf(engine::GameObject* o) {
  auto* r = o->GetComponent<engine::MeshRenderer>();
  return r ? r->material : nullptr;
}

}  // namespace

void GameplayController::Awake() {
  instance = this;
  if (!objectPooler) objectPooler = GetComponent<ObjectPooler>();
  if (startBaseBlock && yOffset == 0) yOffset = startBaseBlock->transform().lossyScale().y;
  baseBlock = startBaseBlock;
  if (GameManager* g = GameManager::Instance()) {
    subscriptions_[0] = g->GameInitialized.AddListener([this] { InitGame(); });
    subscriptions_[1] = g->GameStarted.AddListener([this] { StartGame(); });
  }
}

void GameplayController::OnDestroy() {
  // The manager clears its instance when destroyed, so if it went first there is nothing left to
  // unsubscribe from.
  if (GameManager* g = GameManager::instance.get()) {
    g->GameInitialized.RemoveListener(subscriptions_[0]);
    g->GameStarted.RemoveListener(subscriptions_[1]);
  }
  if (instance.get() == this) instance = nullptr;
}

void GameplayController::InitGame() {
  if (objectPooler) objectPooler->disableAllPooled();
  baseBlock = startBaseBlock;
  if (colorController && baseBlock) {
    colorController->Reset();
    if (auto m = MaterialOf(baseBlock)) m->SetColor("_Color", colorController->BlockColor());
  }
  MeshUVAdjuster::AdjustUVs(baseBlock);
  // Starts one step low: for the first slab at score 0, SpeedUp either resets to the default or,
  // with resets off, adds the step back.
  blockSpeed = defaultBlockSpeed - blockSpeedDelta;
  variation_ = replay::MatchRandom(matchSeed);
}

void GameplayController::StartGame() {
  if (isGameRunning) return;
  isGameRunning = true;
  ActivateInputWithDelay();
  BringBlock();
}

void GameplayController::ActivateInputWithDelay() {
  Invoke([this] { isInputActivated = true; }, 0.2f);
}

void GameplayController::BringBlock() {
  // Flipped before anything reads Axis(), so that PlaceBlock and the later Tap and Chop agree on
  // this slab's direction. InitGame leaves it alone, so a new game carries on the alternation.
  xOrZ = !xOrZ;
  if (!objectPooler || !baseBlock || !startBaseBlock) return;
  engine::GameObject* block = objectPooler->GetPooledObject(ObjectPoolItems::Block, true);
  if (!block) return;
  // The slab takes the size the last cut left. This comes before PlaceBlock, which works out the
  // slide's reach from the slab's own width.
  block->transform().localScale = baseBlock->transform().localScale;
  const SlideRun run = PlaceBlock(block);
  PaintBlock(block);
  SpeedUp();
  if (auto* slide = block->GetComponent<BlockScript>()) {
    slide->setPositions(run.pointA, run.pointB);
    if (run.fromA)
      slide->target = run.pointB;  // coming in beyond pointA, it heads for pointB first
    slide->speed = blockSpeed;
    slide->SetEnabled(true);
  }
  currentBlock = block;
  MeshUVAdjuster::CopyUVs(baseBlock, block);
}

GameplayController::SlideRun GameplayController::PlaceBlock(engine::GameObject* block) {
  const int axis = Axis();
  const Vector3 top = baseBlock->transform().position();
  const Vector3 centre = startBaseBlock->transform().position();
  const float bottomWidth = Along(startBaseBlock->transform().lossyScale(), axis);
  const float ownWidth = Along(block->transform().localScale, axis);
  // With a bottom slab and a new slab both 1 wide this is 0.85 + 0.5 = 1.35. At either end the
  // slab's near edge is then 0.85 from the centre, past the bottom slab's edge at 0.5.
  const float halfRange = kSlideReach * bottomWidth + 0.5f * ownWidth;
  const float y = top.y + yOffset;
  SlideRun run;
  // The slide is centred on the bottom slab, while the other horizontal coordinate follows the top
  // slab, which cuts may have shifted.
  if (axis == 0) {
    run.pointA = {centre.x + halfRange, y, top.z};
    run.pointB = {centre.x - halfRange, y, top.z};
  } else {
    run.pointA = {top.x, y, centre.z + halfRange};
    run.pointB = {top.x, y, centre.z - halfRange};
  }
  // Both draws are made for every slab, so that one setting does not shift the other's draws.
  run.fromA = variation_.value() < 0.5f && entryEitherSide;
  // The run-in is measured from the top slab. With a half range of 1.35, a jitter of 0.2 and a
  // draw of 0.5 it is 2.7 × 1.1 = 2.97, which is beyond the slide's end, so the slab first travels
  // in.
  const float runIn = 2 * halfRange * (1 + entryJitter * variation_.value());
  Vector3 start = top + Vector3{0, yOffset, 0};
  start =
      VectorHelper::GetVectorWith(axis, start, Along(start, axis) + (run.fromA ? runIn : -runIn));
  block->transform().SetPosition(start);
  block->transform().SetRotation(baseBlock->transform().rotation());
  return run;
}

void GameplayController::PaintBlock(engine::GameObject* block) {
  // A fresh material for each slab, since renderers share what they are given: recolouring one
  // material would recolour the slabs already placed.
  blockMat = std::make_shared<engine::Material>(shaderType);
  if (colorController) blockMat->SetColor("_Color", colorController->BlockColor());
  blockMat->mainTexture = selectedSkinTexture;
  SetMaterial(block, blockMat);
}

void GameplayController::SpeedUp() {
  const ScoreAndCashManager* score = ScoreAndCashManager::Instance();
  const int32_t s = score ? score->currentScore : 0;
  // The reset is tested first because a score can be a multiple of both. With the defaults the
  // speed is 7 at score 0, 7.1 at 5, 7.7 at 35 and 7 again at 40.
  if (blockSpeedResetScore > 0 && s % blockSpeedResetScore == 0)
    blockSpeed = defaultBlockSpeed;
  else if (blockSpeedIncreaseScore > 0 && s % blockSpeedIncreaseScore == 0)
    blockSpeed = std::min(maxBlockSpeed, blockSpeed + blockSpeedDelta);
}

void GameplayController::Update() {
  if (!isInputActivated || engine::Input::touchCount() != 1) return;
  if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
  Tap();
}

void GameplayController::Tap() {
  if (!currentBlock || !baseBlock) return;
  const int axis = Axis();
  const float basePos = Along(baseBlock->transform().position(), axis);
  const float slabPos = Along(currentBlock->transform().position(), axis);
  const float distance = std::abs(slabPos - basePos);
  const float baseWidth = Along(baseBlock->transform().lossyScale(), axis);
  const float slabWidth = Along(currentBlock->transform().lossyScale(), axis);
  if (distance > slabWidth / 2 + baseWidth / 2) {
    Miss();
    return;
  }
  if (distance < perfectDist)
    Perfect();
  else
    Chop(basePos, slabPos, baseWidth);
  // Runs after Perfect or Chop, as it builds on the new baseBlock. The score is raised only
  // afterwards, so SpeedUp chooses the next slab's speed without this tap's points.
  BringBlock();
  if (cameraController) cameraController->UpdatePos();
  if (ScoreAndCashManager* score = ScoreAndCashManager::Instance()) score->UpdateScore();
}

void GameplayController::Miss() {
  engine::GameObject* slab = currentBlock;
  slab->SetActive(false);
  if (engine::GameObject* piece =
          objectPooler->GetPooledObject(ObjectPoolItems::leftoverBlock, true)) {
    // The pooled piece takes over the hidden slab's place, size and look, so the slab seems to
    // drop.
    VectorHelper::CopyTransformProperties(piece->transform(), slab->transform());
    SetMaterial(piece, MaterialOf(slab));
    MeshUVAdjuster::CopyUVs(slab, piece);
  }
  Play(AudioClips::split);
  // Cleared before EndGame, so that the game-over handlers find the game stopped and StartGame
  // would accept a new one.
  isInputActivated = false;
  isGameRunning = false;
  if (GameManager* g = GameManager::Instance()) g->EndGame();
}

void GameplayController::Perfect() {
  engine::GameObject* slab = currentBlock;
  // The slide has to stop first, or its next Update would move the slab off the spot it is given
  // here.
  if (auto* slide = slab->GetComponent<BlockScript>()) slide->SetEnabled(false);
  const Vector3 base = baseBlock->transform().position();
  const Vector3 p = slab->transform().position();
  // Taking the base's x and z keeps small errors from adding up over a run of perfect taps; the
  // height stays the slab's own.
  slab->transform().SetPosition({base.x, p.y, base.z});
  baseBlock = slab;
  objectPooler->GetPooledObject(ObjectPoolItems::Perfectfx, slab->transform().position(), true);
  Play(AudioClips::perfect);
}

void GameplayController::Chop(float basePos, float slabPos, float baseWidth) {
  const int axis = Axis();
  engine::GameObject* slab = currentBlock;
  Play(AudioClips::split);
  SetMaterial(slab, blockMat);
  // For a base at 0 with width 1 and a slab at 0.3, the overhang is 0.3 and the side 1. The slab
  // shrinks to 0.7 centred at 0.15, and the piece is 0.3 wide at 0.65. Together they cover -0.2 to
  // 0.8, just as the uncut slab did.
  const float overhang = std::abs(basePos - slabPos);
  const float side = slabPos < basePos ? -1.0f : 1.0f;
  // Size and position are read before the slab is changed, because the piece is worked out from
  // the uncut values too.
  const Vector3 before = slab->transform().lossyScale();
  const Vector3 p = slab->transform().position();
  slab->transform().SetPosition(
      VectorHelper::GetVectorWith(axis, p, basePos + side * overhang / 2));
  slab->transform().localScale = VectorHelper::GetVectorWith(axis, before, baseWidth - overhang);
  if (engine::GameObject* piece =
          objectPooler->GetPooledObject(ObjectPoolItems::leftoverBlock, true)) {
    piece->transform().localScale = VectorHelper::GetVectorWith(axis, before, overhang);
    piece->transform().SetPosition(
        VectorHelper::GetVectorWith(axis, p, basePos + side * (baseWidth + overhang) / 2));
    piece->transform().SetRotation(slab->transform().rotation());
    SetMaterial(piece, blockMat);
    // The two calls pass slab and piece in opposite order. Along x the low part of the texture
    // range goes to the part at the greater x; along z it goes to the part at the smaller z.
    if (axis == 0)
      MeshUVAdjuster::AjustUVsforpiecesFromX(baseBlock, piece, slab, slabPos < basePos);
    else
      MeshUVAdjuster::AdjustUVsforpiecesFromZ(baseBlock, slab, piece, slabPos < basePos);
  }
  if (auto* slide = slab->GetComponent<BlockScript>()) slide->SetEnabled(false);
  // Last, because the texture split above still needs the old base.
  baseBlock = slab;
}

}  // namespace stack
