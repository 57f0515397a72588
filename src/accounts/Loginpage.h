#pragma once
// The login page: signs the player in with the credentials saved on this machine 1.0 s after it
// starts, or with typed ones; a successful login writes the run's session number, and the page
// loads "Mainscen" once that write has succeeded. Without saved credentials it sends the player
// to "Register", unless justLog says to wait for typed credentials.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "accounts/SavedCredentials.h"
#include "engine/Component.h"

namespace engine {
class InputField;
}

namespace accounts {

class Loginpage : public engine::Component {
 public:
  /// Off in "Introscene" (no saved credentials: go to registration), on in "LoginScene" (wait).
  bool justLog = false;
  /// Sends the Player write an earlier run kept, then done(ok) (false: it could not go out and
  /// stays kept). The scene wires the hub's kept write; without one, nothing is kept.
  std::function<void(std::function<void(bool ok)> done)> sendKeptWrite;
  /// Sends the bookings an earlier run kept that their own keys authorise (match results, a
  /// payout request), beside the sign-in and never holding it up. Wired by the scene.
  std::function<void()> sendKeptBookings;
  static constexpr const char* UsernamesKey = SavedCredentials::UsernamesKey;
  static constexpr const char* Pass1sKey = SavedCredentials::Pass1sKey;
  engine::InputField* username = nullptr;
  engine::InputField* pass1 = nullptr;
  /// The typed values taken at the last manual login.
  std::string usernames, pass1s;
  engine::GameObject* Loginerrorr = nullptr;  // login-failed panel
  engine::GameObject* noserver = nullptr;     // the server cannot be reached (with try again)
  engine::GameObject* loading = nullptr;      // cover shown while the page starts
  engine::GameObject* connecting = nullptr;   // busy indicator while a login is in flight

  void Start() override;
  /// Loads "Mainscen" once the session number has reached the server.
  void Update() override;

  /// The saved user name and password, both present or both absent. Without them (or when a
  /// saved entry is not protected text, which is deleted and logged as a warning) it hides the
  /// busy indicator and the cover, logs "User data not found." and, unless justLog, loads
  /// "Register".
  std::pair<std::optional<std::string>, std::optional<std::string>> LoadUserData();
  /// Saves both texts in the protected form and flushes the preferences.
  void SaveUserData(const std::string& usernames, const std::string& pass1s);
  /// Deletes the saved credentials.
  void ClearUserData();
  /// Logs in with the saved credentials.
  void SavedLogintry();
  /// Logs in with the typed credentials and saves them once the login succeeded.
  void Logintry();
  /// The try-again button of the login-failed and no-server panels: hides them and, when
  /// credentials are saved, logs in with them again (otherwise the player types them).
  void Retrylogin();
  /// Loads "Register".
  void SwitchToRegisterscene();

 private:
  /// Sends what an earlier run kept, then writes the session number; a failed write is shown like
  /// a refused login.
  void StartSession();
  /// Logs the line, shows the login-failed panel (or noserver when the server could not be
  /// reached) and hides both indicators.
  void LoginRefused(const char* logLine);
};

}  // namespace accounts
