#pragma once
// The stack game's play: a slab slides across the top of the tower, alternately along x and
// z; a tap stops it, the overhang is cut off and falls, the rest becomes the new top. A tap
// within perfectDist of dead centre snaps the slab into place uncut; one that leaves no
// overlap ends the game.
//
// A staked match varies each slab's entry from its seed: the end of its run it comes in from
// and how far out it starts, so that taps counted in frames do not meet the slabs of another
// match where they met these, while a player who watches the slab meets the same game.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/Math.h"
#include "games/stack/kit/LazySingleton.h"
#include "replay/MatchSetup.h"

namespace stack {

class ColorController;
class CameraController;
class ObjectPooler;

class GameplayController : public LazySingleton<GameplayController> {
 public:
  engine::GameObject* startBaseBlock = nullptr;
  engine::GameObject* baseBlock = nullptr;
  engine::GameObject* currentBlock = nullptr;
  std::shared_ptr<engine::Material> blockMat;
  std::string shaderType = "Standard";
  /// Resource path of every slab's main texture.
  std::string selectedSkinTexture;
  float perfectDist = 0.05f;
  /// true: the current slab slides along x; false: along z.
  bool xOrZ = false;
  /// Each slab sits this much above the one below (the bottom slab's height when not set).
  float yOffset = 0;
  ColorController* colorController = nullptr;
  CameraController* cameraController = nullptr;
  ObjectPooler* objectPooler = nullptr;
  bool isInputActivated = false;
  bool isGameRunning = false;
  bool cheat = false;
  float cheatRandomisation = 1.0f;
  float defaultBlockSpeed = 7.0f;
  float maxBlockSpeed = 11.0f;
  float blockSpeedDelta = 0.1f;
  int32_t blockSpeedIncreaseScore = 5;
  int32_t blockSpeedResetScore = 40;
  float blockSpeed = 0;
  /// Seed of the match's variation of the slabs' entries.
  std::uint64_t matchSeed = 0;
  /// Each slab enters from either end of its run, as drawn; otherwise always from beyond pointB.
  bool entryEitherSide = false;
  /// Each slab starts up to this share of its usual run-in further out, as drawn; 0 keeps the
  /// run-in at twice the slide range's half-width.
  float entryJitter = 0;

  /// Keeps the instance, takes the pool, slab height and first base, and subscribes to the
  /// game's initialisation and start.
  void Awake() override;
  void OnDestroy() override;
  /// Reads the tap: exactly one touch, begun this frame, while taps are accepted.
  void Update() override;

  /// Clears the last game's slabs and pieces, colours the bottom slab afresh and restarts the
  /// entries' draws from matchSeed.
  void InitGame();
  /// Starts a game unless one runs: taps from 0.2 s on, and the first slab.
  void StartGame();
  void ActivateInputWithDelay();

 private:
  /// The two ends of a slab's slide, and whether it comes in beyond pointA.
  struct SlideRun {
    engine::Vector3 pointA, pointB;
    bool fromA = false;
  };
  /// Takes a pooled slab and sets it sliding over the top one, the slide along the other axis.
  void BringBlock();
  /// Puts a new slab at the start of its run in, as drawn from the match's variation.
  SlideRun PlaceBlock(engine::GameObject* block);
  /// Gives a new slab its own material: the next colour, the chosen skin.
  void PaintBlock(engine::GameObject* block);
  /// The speed of the next slab: back to the default every blockSpeedResetScore, faster every
  /// blockSpeedIncreaseScore.
  void SpeedUp();
  void Tap();
  /// The slab missed the tower: it falls whole and the game ends.
  void Miss();
  void Perfect();
  /// Cuts off what of the slab overhangs the base (positions and width along the slide's axis).
  void Chop(float basePos, float slabPos, float baseWidth);
  int Axis() const { return xOrZ ? 0 : 2; }
  int subscriptions_[2] = {0, 0};
  replay::MatchRandom variation_;
};

}  // namespace stack
