#pragma once
// Lays its children out in square cells, row by row, and makes its rectangle as tall as the
// rows need.

#include <cstdint>

#include "engine/Component.h"

namespace stack {

class CustomGridLayout : public engine::Component {
 public:
  /// Its own rectangle; the object's when not set.
  engine::RectTransform* container = nullptr;
  int32_t coloumns = 1;
  float padding = 0;
  float spacing = 0;

  /// Checks the values, waits 0.1 s, places the children, and at the end of that frame sets
  /// the container's height.
  void Start() override;

 private:
  engine::Routine Layout();
};

}  // namespace stack
