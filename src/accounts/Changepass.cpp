#include "accounts/Changepass.h"

#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"

namespace accounts {

void Changepass::OnEnable() {
  for (engine::InputField* f : {oldpass, newpass, newpass2}) f->SetText("");
}

void Changepass::Changepassonserver() {
  // One change at a time: a second press while the first is on its way would be refused by the
  // changed password and cover the first one's answer.
  if (onprogress->activeSelf()) return;
  onprogress->SetActive(true);
  if (newpass->text() != newpass2->text()) {
    notmatch->SetActive(true);
    onprogress->SetActive(false);
    return;
  }
  platform::RemoteData& remote = platform::Remote();
  engine::Ref<Changepass> self(this);
  remote.ChangePassword(remote.CurrentUserName(), oldpass->text(), newpass->text(),
                        [self](platform::RemoteData::PasswordAnswer a) {
                          if (!self) return;
                          using A = platform::RemoteData::PasswordAnswer;
                          (a == A::Changed   ? self->done
                           : a == A::Refused ? self->wrongpass
                                             : self->error)
                              ->SetActive(true);
                          self->onprogress->SetActive(false);
                        });
}

}  // namespace accounts
