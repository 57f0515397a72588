#pragma once
// Shrinks a label's font as its text grows: for a text of n UTF-16 code units, every physics step,
// t = clamp((n - start) x rate, 0, 1) and the font size is maxSize + (minSize - maxSize) x t; the
// label's automatic sizing is switched off and its words wrap only beyond four units. The
// sizing components differ only in where the shrinking starts and how fast it goes.

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ui {

class TextSizing : public engine::Component {
 public:
  float maxSize = 36;
  float minSize = 12;

  /// Takes the text label on its own object.
  void Start() override;
  /// Sizes the label from its text's length.
  void FixedUpdate() override;
  /// The font size for a text of n UTF-16 code units.
  int SizeFor(float n) const;

 protected:
  TextSizing(float start, float rate) : start_(start), rate_(rate) {}

 private:
  float start_, rate_;
  engine::Text* text_ = nullptr;
};

/// 36 up to 2 units, 24 at 3, 12 from 4 (with the default sizes).
class AutoSizeText : public TextSizing {
 public:
  AutoSizeText() : TextSizing(2, 0.5f) {}
};

/// 36 up to 6 units, falling by 3 per unit, 12 from 14 (with the default sizes).
class Idtextsize : public TextSizing {
 public:
  Idtextsize() : TextSizing(6, 0.125f) {}
};

}  // namespace ui
