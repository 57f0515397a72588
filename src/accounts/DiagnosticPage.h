#pragma once
// What the compact diagnostic screens `Intro` and `Allinone` share: a login with typed
// credentials, and a read and a write of the signed-in player's Player row from text fields. They
// write neither saved credentials nor a session number. Both say which server the app talks to
// and whether this run started it.

#include <string>

#include "engine/Component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace accounts {

class DiagnosticPage : public engine::Component {
 public:
  engine::InputField* username = nullptr;
  engine::InputField* pass1 = nullptr;
  engine::InputField* txtName = nullptr;
  engine::InputField* txtGold = nullptr;
  engine::InputField* txtWeapoenID = nullptr;  // the Gamesit row to point the player at
  engine::Text* serverInUse = nullptr;         // which server, and who started it

  /// Switches the remote-data client's diagnostic logging on and shows
  /// platform::ServiceInUse() in serverInUse.
  void Start() override;
  /// Logs in with the typed credentials; a refusal logs "Login failed!".
  void Logintry();
  /// Puts the first Player row's name and gold into txtName and txtGold, or logs the warning
  /// "No results!".
  void OnReadButtonClick();
  /// Writes the Player row with the name of UpdateName(), the gold typed in txtGold and the
  /// Gamesit row typed in txtWeapoenID; logs "Update done!" or "Update failed!". Numbers that
  /// are not whole numbers send nothing and are logged as a warning.
  void OnUpdateButtonClick();
  virtual void SwitchToRegisterscene() = 0;

 protected:
  virtual void LoginDone() = 0;
  virtual void LoginRefused() {}
  /// The name the Player write sends.
  virtual std::string UpdateName() const = 0;
};

}  // namespace accounts
