#pragma once
// The one-time-code screen: asks the server to send a code to the typed account's phone, then sets
// a new password with the code the player types. The code never comes back to the app; the player
// types it into `otpshow`.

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

  /// Asks for a code for the typed user name; logs the error "Error generating OTP!" when none was
  /// sent. `otpshow` is left for the player to type the code received.
  void GenerateOTP();
  /// Sets the typed password with the typed code (an empty code is sent as it is); logs
  /// "Password OTP updated!", or the error "Error OTP!".
  void Changebyotp();
  /// Does nothing.
  void Changebypass();
};

}  // namespace accounts
