/*
 * Steps a blend through a shuffled list of colour entries for the slabs and eases the background
 * after it. Reset puts the blend at its start, each BlockColor call advances the shared time and
 * indices and sets new background goals, and Update closes part of the gap to those goals each
 * frame.
 */
#include "games/stack/ColorController.h"

#include <utility>

#include "engine/Time.h"
#include "replay/CurrentMatch.h"

namespace stack {
namespace {

engine::Color Blend(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

int32_t Next(int32_t i, std::size_t n) {
  return n == 0 ? 0 : static_cast<int32_t>((static_cast<std::size_t>(i) + 1) % n);
}

}  // namespace

void ColorController::Awake() {
  ColorPalette copy = colorPalette;
  colors = copy.colors;
}

void ColorController::Reset() {
  Shuffle();
  // One step back, so that the first BlockColor call lands on time 0 and returns entry 0
  // unblended.
  time = -delta;
  blockIndexFrom = bgIndexFrom = 0;
  blockIndexTo = bgIndexTo = 1;
  if (!colors.empty()) {
    bgTopColor = colors[0].TopColor;
    bgBottomColor = colors[0].BottomColor;
  }
}

void ColorController::Shuffle() {
  for (std::size_t i = colors.size(); i-- > 1;) {
    // j < i: an entry never stays in place, so every shuffle is one cycle through all entries.
    const auto j = static_cast<std::size_t>(replay::Random::Range(0, static_cast<int>(i)));
    std::swap(colors[i], colors[j]);
  }
}

engine::Color ColorController::BlockColor() {
  if (colors.empty()) return engine::Color::white();
  time += delta;
  // With delta 0.2 the pair 0 and 1 gives blends of 0, 0.2 and so on up to 1; the call after that
  // moves to entries 1 and 2 and starts from 0 again.
  if (time > 1) {
    time = 0;
    blockIndexFrom = Next(blockIndexFrom, colors.size());
    blockIndexTo = Next(blockIndexFrom, colors.size());
    bgIndexFrom = Next(bgIndexFrom, colors.size());
    bgIndexTo = Next(bgIndexFrom, colors.size());
  }
  const float k = engine::Mathf::Clamp01(time);
  // The modulo keeps the starting index 1 valid when the list holds a single entry.
  const auto at = [this](int32_t i) { return colors[static_cast<std::size_t>(i) % colors.size()]; };
  topBGTo = Blend(at(bgIndexFrom).TopColor, at(bgIndexTo).TopColor, k);
  bottomBGTo = Blend(at(bgIndexFrom).BottomColor, at(bgIndexTo).BottomColor, k);
  return Blend(at(blockIndexFrom).blockColor, at(blockIndexTo).blockColor, k);
}

void ColorController::Update() {
  // Clamped so that a long frame lands on the goal instead of overshooting it.
  const float f = engine::Mathf::Clamp01(engine::Time::deltaTime() * bgTransitionSpeed);
  bgTopColor = Blend(bgTopColor, topBGTo, f);
  bgBottomColor = Blend(bgBottomColor, bottomBGTo, f);
  if (backgroundMat) {
    backgroundMat->SetColor("_TopColor", bgTopColor);
    backgroundMat->SetColor("_BottomColor", bgBottomColor);
  }
}

}  // namespace stack
