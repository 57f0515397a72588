#pragma once
// People who tap at something moving, for the tower and stack scenes in tests and benchmarks.
// A person sees where the thing is and how fast it moves now, and knows how it moves (the
// trolley swings, the slab slides straight), but nothing of what it will do beyond that: when
// it is a reaction time away from the mark, they commit to a tap at the moment they expect it
// there, and their finger lands off that moment by a normal spread drawn per tap.

#include <cmath>
#include <optional>
#include <random>

#include "engine/GameObject.h"
#include "games/tower/CraneSwing.h"
#include "games/stack/BlockScript.h"
#include "games/stack/GameplayController.h"
#include "shell/SceneDriver.h"

namespace testing_support {

/// The limits of a tapping person.
struct TapSkill {
  /// Seconds between committing to a tap and the finger coming down.
  double reaction = 0.2;
  /// Spread (standard deviation) of the tap's moment, seconds.
  double timingSeconds = 0;
};

/// The moment-keeping of one person's taps: fed what is seen every frame, it answers whether to
/// press in this frame (the press is read in the next one).
class TapTimer {
 public:
  TapTimer(const TapSkill& skill, std::mt19937& rng) : skill_(skill), rng_(rng) {}

  /// `until`: how long, as the person reads what is seen now, before the thing reaches the
  /// mark (negative or none when it is not heading there); `now`: the game time; `frame`: the
  /// frame time; `delay`: how long after a press in this frame the scene acts on it.
  bool PressNow(std::optional<double> until, double now, double frame, double delay) {
    if (!committed_) {
      if (!until || *until < 0 || *until > skill_.reaction) return false;
      const double off =
          skill_.timingSeconds > 0 ? std::normal_distribution<double>(0, skill_.timingSeconds)(rng_)
                                   : 0;
      tapAt_ = now + *until + off;
      committed_ = true;
    }
    if (tapAt_ - now >= delay + frame / 2) return false;
    committed_ = false;
    return true;
  }
  /// Forgets a committed tap (the thing to tap at changed).
  void Reset() { committed_ = false; }

 private:
  TapSkill skill_;
  std::mt19937& rng_;
  bool committed_ = false;
  double tapAt_ = 0;
};

/// Plays the loaded tower scene whose manager is m as a person with this skill, aiming every
/// cube at the centre of the cube below it, until the match closes or maxSeconds of game time
/// have passed; answers whether it was won.
template <class Manager>
bool PlayTowerAsAPerson(shell::SceneDriver& driver, Manager* m, const TapSkill& skill,
                        std::mt19937& rng, double maxSeconds = 120) {
  TapTimer timer(skill, rng);
  engine::GameObject* trolley = m->crane->FindChild("Trolley");
  const float amplitude = trolley->GetComponent<tower::CraneSwing>()->amplitude;
  const double frame = driver.frameTime();
  double t = 0;
  float previous = trolley->transform().position().x;
  while (m->check && t < maxSeconds) {
    driver.Frames(1);
    t += frame;
    const float x = trolley->transform().position().x;
    const float speed = static_cast<float>((x - previous) / frame);
    previous = x;
    const bool ready = m->buildingshow->activeInHierarchy() && m->canclick &&
                       m->clicks < m->Wincount && m->currentBlock &&
                       m->currentBlock->CompareTag("Dead");
    if (!ready) {
      timer.Reset();
      continue;
    }
    // The swing read off what is seen: its width from the rail, its phase and pace from where
    // the trolley is and how fast it goes.
    const float local = trolley->transform().localPosition.x;
    const float mark = m->currentBlock->transform().position().x - (x - local);
    std::optional<double> until;
    if (std::abs(local) < amplitude && std::abs(mark) < amplitude && speed != 0) {
      const double phase = std::asin(local / amplitude);
      const double pace = std::abs(speed) / (amplitude * std::cos(phase));
      const double towards = speed > 0 ? 1 : -1;  // the phase runs this way in the sine
      until = towards * (std::asin(mark / amplitude) - phase) / pace;
    }
    // The drop takes the trolley where the next frame puts it.
    if (timer.PressNow(until, t, frame, frame)) {
      driver.Press({540, 600});
      driver.Release();
      t += 2 * frame;
      previous = trolley->transform().position().x;
    }
  }
  return !m->check && !m->GOver;
}

/// Plays the started stack game as a person with this skill, aiming every slab at the centre of
/// the slab below it, while `open()` holds or until maxSeconds of game time have passed.
template <class Open>
void PlayStackAsAPerson(shell::SceneDriver& driver, const TapSkill& skill, std::mt19937& rng,
                        Open open, double maxSeconds = 120) {
  TapTimer timer(skill, rng);
  const double frame = driver.frameTime();
  engine::GameObject* watched = nullptr;
  float previous = 0;
  for (double t = 0; t < maxSeconds && open(); t += frame) {
    driver.Frames(1);
    auto* game = stack::GameplayController::Instance();
    if (!game || !game->isGameRunning || !open()) break;
    engine::GameObject* slab = game->currentBlock;
    if (!slab || !game->baseBlock) continue;
    const bool alongX = game->xOrZ;
    auto along = [alongX](engine::Vector3 v) { return alongX ? v.x : v.z; };
    const float p = along(slab->transform().position());
    if (slab != watched) {  // a new slab: its speed is seen from the next frame on
      watched = slab;
      previous = p;
      timer.Reset();
      continue;
    }
    const float speed = static_cast<float>((p - previous) / frame);
    previous = p;
    if (!game->isInputActivated) continue;
    const float mark = along(game->baseBlock->transform().position());
    std::optional<double> until;
    if (speed != 0) until = (mark - p) / speed;
    // The tap is read in the next frame, before the slab moves again.
    if (timer.PressNow(until, t, frame, 0)) {
      driver.Press({540, 300});
      driver.Release();
      t += 2 * frame;
      watched = nullptr;
    }
  }
}

}  // namespace testing_support
