#pragma once
// A player of the tower scenes with a timing policy of bounded error: for each drop it picks an
// aim uniformly within ±errorBound of the tower's centre (the top cube's x) and taps in the
// frame whose crane position is nearest that aim, once the ready marker shows and the last cube
// has landed. A cube is thus released at most errorBound plus half a frame's crane travel (0.06
// units at the crane's starting pace) from the centre. Shared by the tower benchmarks.

#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "shell/SceneDriver.h"

namespace tower_bench {

struct MatchResult {
  bool won = false;
  int drops = 0;
  double seconds = 0;  // game time from the first frame to the end of the match
};

/// Plays the loaded tower scene whose manager is m until the match closes or maxSeconds of game
/// time have passed.
template <class Manager>
MatchResult PlayTower(shell::SceneDriver& driver, Manager* m, float errorBound, std::mt19937& rng,
                      double maxSeconds = 120) {
  std::uniform_real_distribution<float> aimError(-errorBound, errorBound);
  engine::GameObject* trolley = m->crane->FindChild("Trolley");
  const engine::Vector2 tap{540, 600};
  double t = 0;
  const double frame = 1.0 / 60;
  float aim = 0;
  bool aimed = false;
  float previous = trolley->transform().position().x;
  while (m->check && t < maxSeconds) {
    driver.Frames(1);
    t += frame;
    float x = trolley->transform().position().x;
    float next = x + (x - previous);  // where the next frame, which takes the tap, puts it
    previous = x;
    bool ready = m->buildingshow->activeInHierarchy() && m->canclick && m->clicks < m->Wincount &&
                 m->currentBlock && m->currentBlock->CompareTag("Dead");
    if (!ready) continue;
    if (!aimed) {
      aim = m->currentBlock->transform().position().x + aimError(rng);
      aimed = true;
    }
    float step = std::abs(x - next);
    if (std::abs(next - aim) <= step / 2 + 1e-4f) {
      driver.Press(tap);
      driver.Release();
      t += 2 * frame;
      previous = trolley->transform().position().x;
      aimed = false;
    }
  }
  MatchResult r;
  r.won = !m->check && !m->GOver;
  r.drops = m->clicks;
  r.seconds = t;
  return r;
}

}  // namespace tower_bench
