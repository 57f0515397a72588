#pragma once
// The one-time-code screen: asks the server to send a code to the typed account's phone, then sets
// a new password with the code the player types. The code never comes back to the app; the player
// types it into `otpshow`. Every answer is shown as a notice as well as logged.

#include "engine/Component.h"

namespace engine {
class InputField;
}

namespace accounts {

class Userpass : public engine::Component {
 public:
  engine::InputField* pass = nullptr;      // new password
  engine::InputField* otpshow = nullptr;   // the one-time code
  engine::InputField* username = nullptr;  // the account's user name (its mobile number)

  // Notices, one per answer.
  engine::GameObject* codesent = nullptr;   // a code is on its way (said for every name)
  engine::GameObject* changed = nullptr;    // the new password is set
  engine::GameObject* wrongcode = nullptr;  // the code is wrong, has expired or was used
  engine::GameObject* unusable = nullptr;   // the new password is empty or too long
  engine::GameObject* limited = nullptr;    // too many wrong codes for now
  engine::GameObject* noanswer = nullptr;   // the server could not be reached

  /// Asks for a code for the typed user name and shows codesent; logs the error "Error
  /// generating OTP!" and shows noanswer when none was sent. `otpshow` is left for the player.
  void GenerateOTP();
  /// Sets the typed password with the typed code (an empty code is sent as it is); logs
  /// "Password OTP updated!" and shows changed, or logs the error "Error OTP!" and shows the
  /// notice of the refusal.
  void Changebyotp();
  /// Does nothing.
  void Changebypass();
};

}  // namespace accounts
