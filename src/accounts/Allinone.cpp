/*
 * Moves one scene between its login, registration and main panels through ShowOnly; a refused
 * login lands on the registration panel, while a refused registration only raises usernamerepeat.
 */
#include "accounts/Allinone.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"

namespace accounts {

void Allinone::Registertry() {
  if (pass1->text() != pass2->text()) {
    engine::Debug::Log("The strings are different.");
    passnotmatch->SetActive(true);
    return;
  }
  // The answer may arrive after this component is gone; the callback then returns before touching
  // any widget.
  engine::Ref<Allinone> self(this);
  platform::Remote().Register(username->text(), pass1->text(), [self](bool ok) {
    if (!self) return;
    if (!ok) {
      engine::Debug::Log("Registration failed!");
      self->usernamerepeat->SetActive(true);
      return;
    }
    engine::Debug::Log("Registration done!");
    self->ShowOnly(self->Maincanvas);
  });
}

void Allinone::SwitchToRegisterscene() {
  ShowOnly(Registercanvas);
}

void Allinone::LoginDone() {
  ShowOnly(Maincanvas);
}

void Allinone::LoginRefused() {
  ShowOnly(Registercanvas);
}

std::string Allinone::UpdateName() const {
  return txtName->text();
}

void Allinone::ShowOnly(engine::GameObject* panel) {
  // A pointer that is none of the three would hide them all.
  for (engine::GameObject* p : {Logincanvas, Registercanvas, Maincanvas}) p->SetActive(p == panel);
}

}  // namespace accounts
