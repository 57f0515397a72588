#pragma once
// A compact diagnostic login screen: typed login, then the scene "intro 1"; Player row read and
// write from text fields.

#include "accounts/DiagnosticPage.h"

namespace engine {
class Text;
}

namespace accounts {

class Intro : public DiagnosticPage {
 public:
  engine::Text* testtext = nullptr;

  /// Switches diagnostic logging on and shows the connection-problem sample text in testtext.
  void Start() override;
  /// Loads "Register".
  void SwitchToRegisterscene() override;

 protected:
  /// Logs the account's dates and name, then loads "intro 1".
  void LoginDone() override;
  std::string UpdateName() const override;
};

}  // namespace accounts
