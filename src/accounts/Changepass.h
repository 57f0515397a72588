#pragma once
// The password-change panel of a signed-in player: old password and the new one twice. It does not
// touch the saved credentials.

#include "engine/Component.h"

namespace engine {
class InputField;
}

namespace accounts {

class Changepass : public engine::Component {
 public:
  engine::InputField* oldpass = nullptr;
  engine::InputField* newpass = nullptr;
  engine::InputField* newpass2 = nullptr;
  engine::GameObject* notmatch = nullptr;    // the two new passwords differ
  engine::GameObject* done = nullptr;        // the password was changed
  engine::GameObject* error = nullptr;       // the change was refused
  engine::GameObject* wrongpass = nullptr;   // the current password typed is not the account's
  engine::GameObject* onprogress = nullptr;  // busy indicator

  /// Empties the three inputs each time the panel opens.
  void OnEnable() override;
  /// The confirm button: when the new passwords agree (any length, the empty one included) asks
  /// the server to change the signed-in account's password and shows done, wrongpass (the
  /// session stays signed in) or error; otherwise shows notmatch. A press while a change is on
  /// its way does nothing.
  void Changepassonserver();
};

}  // namespace accounts
