/*
 * Activates the invitation object if one is set; nothing here hides it.
 */
#include "engagement/Invitefriend.h"

#include "engine/GameObject.h"

namespace engagement {

void Invitefriend::invitefriend() {
  if (invitetext) invitetext->SetActive(true);
}

}  // namespace engagement
