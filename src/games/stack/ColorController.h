#pragma once
// The slab colours: each slab takes the next step of a blend between two palette entries, and
// the background gradient drifts toward the matching pair of background colours.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "games/stack/ColorPalette.h"

namespace stack {

class ColorController : public engine::Component {
 public:
  ColorPalette colorPalette;
  std::vector<ColorBP> colors;
  float delta = 0.2f;
  float time = 0;
  int32_t blockIndexFrom = 0;
  int32_t blockIndexTo = 1;
  std::shared_ptr<engine::Material> backgroundMat;
  float bgTransitionSpeed = 1;
  engine::Color bgTopColor;
  engine::Color bgBottomColor;
  engine::Color topBGTo;
  engine::Color bottomBGTo;
  int32_t bgIndexFrom = 0;
  int32_t bgIndexTo = 1;

  /// Works on a copy of the palette's entries.
  void Awake() override;
  /// Moves the shown background toward its goal and writes it into the background material.
  void Update() override;

  /// Shuffles the entries and starts the blends again from entry 0 toward entry 1.
  void Reset();
  /// Reorders the entries so that none stays in its place.
  void Shuffle();
  /// The next slab colour; also moves the background's goal along.
  engine::Color BlockColor();
};

}  // namespace stack
