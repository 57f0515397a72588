/*
 * Resets a password in two separate requests: GenerateOTP asks for a code, and Changebyotp sends
 * the code with the new password. The page keeps no state between them; both read the user name
 * field afresh, so it has to name the same account each time.
 */
#include "accounts/Userpass.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/RemoteClient.h"

namespace accounts {

void Userpass::GenerateOTP() {
  // The callback captures nothing, so it can run after the page is gone.
  platform::Remote().GenerateOneTimeCode(username->text(), [](bool ok, const std::string&) {
    if (!ok) engine::Debug::LogError("Error generating OTP!");
  });
}

void Userpass::Changebyotp() {
  platform::Remote().ChangePasswordWithCode(username->text(), otpshow->text(), pass->text(),
                                            [](bool ok) {
                                              if (ok)
                                                engine::Debug::Log("Password OTP updated!");
                                              else
                                                engine::Debug::LogError("Error OTP!");
                                            });
}

void Userpass::Changebypass() {}

}  // namespace accounts
