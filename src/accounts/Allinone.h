#pragma once
// The compact diagnostic screen with login, registration and main view as three panels of one
// scene; exactly one panel is shown at a time.

#include "accounts/DiagnosticPage.h"

namespace accounts {

class Allinone : public DiagnosticPage {
 public:
  engine::GameObject* Logincanvas = nullptr;
  engine::GameObject* Registercanvas = nullptr;
  engine::GameObject* Maincanvas = nullptr;
  engine::InputField* pass2 = nullptr;           // password repeated, for registration
  engine::GameObject* usernamerepeat = nullptr;  // registration refused
  engine::GameObject* passnotmatch = nullptr;    // the two passwords differ

  /// Registers the typed name when the two passwords are equal: "Registration done!" and only
  /// Maincanvas, or "Registration failed!" and usernamerepeat; unequal passwords log "The strings
  /// are different." and show passnotmatch.
  void Registertry();
  /// Shows only Registercanvas.
  void SwitchToRegisterscene() override;

 protected:
  /// Shows only Maincanvas.
  void LoginDone() override;
  /// Shows only Registercanvas.
  void LoginRefused() override;
  /// The name typed in txtName.
  std::string UpdateName() const override;

 private:
  void ShowOnly(engine::GameObject* panel);
};

}  // namespace accounts
