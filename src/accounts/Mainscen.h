#pragma once
// A compact main page: the signed-in player's name and balances, read from and written to the
// Player row, and the availability code of the player's Gamesit row. The overlay's busy message
// is shown while it waits for the server.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace accounts {

class Mainscen : public engine::Component {
 public:
  /// The first instance to wake.
  static Mainscen* instance;

  engine::Text* usertxt = nullptr;
  engine::Text* goldtext = nullptr;
  engine::Text* diamondtext = nullptr;
  int32_t coin = 0;       // gold as last read
  int32_t diamondc = 0;   // diamonds as last read
  bool updateok = false;  // the last read found a row, or the last write succeeded
  int32_t versit = 404;   // upcondition of the player's Gamesit row
  int32_t warcondition = 0;
  engine::GameObject* needupdatetxt = nullptr;
  engine::GameObject* serverbusytxt = nullptr;

  void Awake() override;
  void OnDestroy() override;
  /// Switches diagnostic logging on, shows the user name and reads the Player row, then the
  /// player's Gamesit row: 111 shows needupdatetxt, 404 serverbusytxt.
  void OnEnable() override;
  /// Writes the Player row with the name, coin, diamondc and Gamesit row 1; "Update done!" reads
  /// again, "Update failed!" clears updateok.
  void OnUpdateButtonClick();
  /// Deletes the saved credentials and loads "Introscene".
  void ClearUserData();
  /// Reads again through the registered instance.
  void Readfar();
  /// Closes the app.
  void QuitGame();

 private:
  void Read();
};

}  // namespace accounts
