#pragma once
// The player's invite code (their user name) with a copy button.

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace engagement {

class Copytext : public engine::Component {
 public:
  engine::Text* inviteCodeText = nullptr;

  /// Shows the signed-in account's user name, so the code follows a new login.
  void Update() override;
  /// Puts the shown code on the clipboard and logs what the clipboard then holds.
  void CopyText();
};

}  // namespace engagement
