#pragma once
// Font sizing of a stake label: maxSize for a one-character text, minSize for anything longer,
// word wrapping only beyond four characters.

#include "ui/TextSizing.h"

namespace hub {

class Startgamecointxt : public ui::TextSizing {
 public:
  Startgamecointxt() : TextSizing(1, 1) {}
};

}  // namespace hub
