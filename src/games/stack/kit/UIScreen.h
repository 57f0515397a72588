#pragma once
// One named screen of the stack game.

#include <string>

namespace engine {
class GameObject;
}

namespace stack {

struct UIScreen {
  std::string screenName;
  engine::GameObject* screenGameObj = nullptr;
};

}  // namespace stack
