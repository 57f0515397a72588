#pragma once
// The registration page: checks the mobile number and the two passwords, creates the account,
// signs in, saves the credentials, writes the session number and the new player's Player,
// Purchase and Withdraw records, and then loads "Mainscen". Each step starts only when the one
// before it reported success; a failure after the account exists shows `neednewreg`.

#include <string>

#include "accounts/SavedCredentials.h"
#include "engine/Component.h"

namespace engine {
class InputField;
}

namespace accounts {

class Registerscene : public engine::Component {
 public:
  engine::InputField* username = nullptr;  // the mobile number, which becomes the user name
  std::string usernames;
  engine::InputField* pass1 = nullptr;
  std::string pass1s;
  engine::InputField* pass2 = nullptr;
  std::string pass2s;
  engine::InputField* enteredinviteCode = nullptr;  // may be left empty
  std::string enteredinviteCodes;
  engine::GameObject* passnotmatch = nullptr;    // the two passwords differ
  engine::GameObject* usernamerepeat = nullptr;  // the user name is taken
  static constexpr const char* UsernamesKey = SavedCredentials::UsernamesKey;
  static constexpr const char* Pass1sKey = SavedCredentials::Pass1sKey;
  engine::GameObject* passlenghterror = nullptr;  // the password is too short
  engine::GameObject* connecting = nullptr;       // busy indicator
  std::string dmodelinfo;                         // the device model, taken when the page starts
  engine::GameObject* neednewreg = nullptr;       // the account exists but a later step failed
  engine::GameObject* Phoneerror = nullptr;       // the mobile number is invalid

  void Start() override;

  /// The register button: runs the phone-number rule on the typed number and, when it passes,
  /// SaveInputField(); otherwise shows Phoneerror.
  void PhonenoCheck();
  /// The phone-number rule: exactly eleven characters, each a Unicode decimal digit (category Nd).
  static bool IsValidPhoneNumber(const std::string& text);
  /// Takes the typed values, shows the too-short and mismatch panels as they apply, and registers
  /// when the passwords agree and have at least six UTF-16 code units.
  void SaveInputField();
  /// Logs in with the new account (the typed name and password, taken again).
  void Logintry();
  /// Write the Player, Purchase and Withdraw records in this order, each after the one before.
  void Writetheserver();
  void WritePurchase();
  void Writewithdraw();
  /// Saves both texts in the protected form and flushes the preferences.
  void SaveUserData(const std::string& usernames, const std::string& pass1s);
  /// Hides passnotmatch and usernamerepeat.
  void Dissmiss();
  /// Loads "LoginScene".
  void GotojustLoginscene();
  /// Does nothing.
  void Gotologinscene();
  /// Closes the app.
  void QuitGame();

 private:
  /// Logs "Update failed!" and shows neednewreg.
  void StepFailed();
  /// Loads the hub once the records are written and the session number has reached the server:
  /// the hub's first guarded read compares that number, so opening earlier could log the new
  /// player out. A failed session-number write is a failed step.
  void FinishWhenSessionWritten();

  enum class SessionWrite { Pending, Done, Failed };
  SessionWrite sessionWrite_ = SessionWrite::Pending;
  bool recordsWritten_ = false;
};

}  // namespace accounts
