#include "games/tower/Winmanager.h"

#include <algorithm>
#include <array>

#include "games/tower/FixedUpdateAnimation.h"
#include "match/MatchTuning.h"

namespace tower {

namespace {

struct Tuning {
  int32_t maxObjects;
  float speedup;
};

// By stake, for a net result of at most 0, of 1 to 199 and of 201 or more; a net result of
// exactly 200 falls in no band.
struct StakeRow {
  int32_t stake;
  std::array<Tuning, 3> bands;
};
constexpr std::array<StakeRow, 6> kBands{{
    {10, {{{3, 0.3f}, {5, 0.55f}, {6, 0.7f}}}},
    {20, {{{3, 0.3f}, {5, 0.55f}, {6, 0.7f}}}},
    {50, {{{4, 0.4f}, {6, 0.65f}, {7, 0.8f}}}},
    {100, {{{5, 0.55f}, {6, 0.65f}, {7, 0.8f}}}},
    {200, {{{6, 0.65f}, {7, 0.75f}, {8, 0.9f}}}},
    {500, {{{7, 0.7f}, {7, 0.85f}, {8, 0.9f}}}},
}};


// Matches the stake exactly and the net result by band: stake 50 with 100 gives 6 cubes and 0.65.
// Null makes Tune keep the values it started from.
const Tuning* Band(int32_t stake, int32_t having) {
  int band = having <= 0 ? 0 : having <= 199 ? 1 : having >= 201 ? 2 : -1;
  if (band < 0) return nullptr;
  for (const StakeRow& row : kBands)
    if (row.stake == stake) return &row.bands[static_cast<std::size_t>(band)];
  return nullptr;
}

}  // namespace

void Winmanager::Start() {
  match::Winmanager::Start();
  Tune();
  SpawnNewBlock();
}

void Winmanager::Tune() {
  const std::optional<match::TuningInputs> in = match::CurrentTuning();
  if (!in) return;
  target = in->prize;
  float speedup = fixedUpdateAnimation ? fixedUpdateAnimation->speedupamount : 0.3f;
  const int32_t marker = in->marker;
  if (marker != -1 && marker != -2) {
    if (const Tuning* t = Band(in->stake, having)) {
      MaxObjects = t->maxObjects;
      speedup = t->speedup;
    }
  }
  switch (in->warcheck) {
    case 0:
      MaxObjects -= 2;
      speedup -= 0.2f;
      break;
    case 50:
      MaxObjects -= 1;
      speedup -= 0.1f;
      break;
    case 200:
      MaxObjects += 1;
      speedup += 0.25f;
      break;
    case 300:
      MaxObjects += 3;
      speedup += 0.4f;
      break;
    default:
      break;
  }
  if (marker == -1) {
    MaxObjects = 7;
    speedup = 0.8f;
  } else if (marker == -2) {
    MaxObjects = 6;
    speedup = 0.6f;
  } else if (marker == -3) {
    MaxObjects += 1;
  }
  if (isdiamondgame) MaxObjects += 2;
  if (having >= 401)
    MaxObjects += 10;
  else if (having >= 301)
    MaxObjects += 4;
  // However strict the server and however far ahead the player, a careful player still wins
  // most matches: the tower never starts looser, nor the crane speeds up by more, than this.
  MaxObjects = std::min(MaxObjects, kMostLoose);
  speedup = std::min(speedup, kMostSpeedup);
  if (fixedUpdateAnimation) fixedUpdateAnimation->speedupamount = speedup;
}

void Winmanager::Update() {
  DropStep();
  match::Winmanager::Update();
  int count = JudgeStep();
  // A negative count means there is nothing to compare with the levels in this frame.
  if (count >= 0) LevelSteps(count);
}

void Winmanager::LevelSteps(int count) {
  // The count stays at a level for many frames, so justone lets the step fire only in the first of
  // them. With level1 at 5, the step fires at 5 and is armed again at 6.
  const bool open = !GOver && check;
  for (int32_t level : {level1, level2, level4, level5}) {
    if (count == level && open && justone) {
      if (fixedUpdateAnimation) fixedUpdateAnimation->Speedup();
      justone = false;
    }
  }
  if (count == level3 && open && justone) {
    MaxObjects += 1;
    justone = false;
  }
  for (int32_t level : {level1, level2, level3, level4, level5})
    if (count == level + 1) justone = true;
}

}  // namespace tower
