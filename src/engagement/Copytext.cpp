/*
 * Keeps a text equal to the current user name on every Update and copies it on request. CopyText
 * takes the text as displayed, so the copy matches what the player sees.
 */
#include "engagement/Copytext.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/Clipboard.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"

namespace engagement {

void Copytext::Update() {
  if (inviteCodeText) inviteCodeText->text = platform::Remote().CurrentUserName();
}

void Copytext::CopyText() {
  if (!inviteCodeText) return;
  platform::Clipboard::SetText(inviteCodeText->text);
  engine::Debug::Log("Copied to clipboard: " + platform::Clipboard::GetText());
}

}  // namespace engagement
