/*
 * Sends the two requests of a password reset and shows each answer as a notice. The typed fields
 * are read when a button method runs; the answers arrive through callbacks, which hold a Ref
 * because the screen may be gone by then. Nothing here remembers whether a code was requested, so
 * Changebyotp can be used on its own with a code received earlier.
 */
#include "accounts/Userpass.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"

namespace accounts {

void Userpass::GenerateOTP() {
  engine::Ref<Userpass> self(this);
  platform::Remote().GenerateOneTimeCode(username->text(), [self](bool ok, const std::string&) {
    if (!ok) engine::Debug::LogError("Error generating OTP!");
    // The error above is logged even when the screen is gone; only the notice needs it.
    if (self) (ok ? self->codesent : self->noanswer)->SetActive(true);
  });
}

void Userpass::Changebyotp() {
  engine::Ref<Userpass> self(this);
  platform::Remote().ChangePasswordWithCode(username->text(), otpshow->text(), pass->text(),
                                            [self](platform::RemoteData::PasswordAnswer a) {
                                              using A = platform::RemoteData::PasswordAnswer;
                                              if (a == A::Changed)
                                                engine::Debug::Log("Password OTP updated!");
                                              else
                                                engine::Debug::LogError("Error OTP!");
                                              if (!self) return;
                                              // Tested in order, so an answer matching none of the
                                              // four named ones falls to noanswer.
                                              engine::GameObject* notice =
                                                  a == A::Changed    ? self->changed
                                                  : a == A::Refused  ? self->wrongcode
                                                  : a == A::Unusable ? self->unusable
                                                  : a == A::Limited  ? self->limited
                                                                     : self->noanswer;
                                              notice->SetActive(true);
                                            });
}

void Userpass::Changebypass() {}

}  // namespace accounts
