#pragma once
// One named sound of the stack game.

#include <string>

namespace stack {

struct Audio {
  std::string audioName;
  /// Resource path of the clip ("Sounds/perfect").
  std::string clip;
};

}  // namespace stack
