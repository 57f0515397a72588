/*
 * Builds two panels under the hub object and hands both back to the caller. They start hidden, so
 * nothing shows until other code activates one. Each panel carries its own engagement components,
 * which its buttons call through captured pointers, and its Close button only deactivates the
 * panel, so it can be opened again with its state kept.
 */
#include "engagement/Copytext.h"
#include "engagement/Invitefriend.h"
#include "engagement/Socialref.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

GameObject* InvitePanel(GameObject* hubObject) {
  GameObject* panel =
      ui::Hidden(Panel("Invite", hubObject, {0, 0}, {1000, 1100}, ui::colors::kPanel));
  Label("Title", panel, {0, 440}, {900, 100}, ::ui::Say("Invite a friend"), 56);
  Label("Hint", panel, {0, 330}, {900, 90}, ::ui::Say("Your invite code:"), 40);
  auto* copy = panel->AddComponent<engagement::Copytext>();
  // Left empty here; the component holds the label so that the code can be filled in later.
  copy->inviteCodeText = Label("inviteCodeText", panel, {0, 230}, {700, 100}, "", 56);
  MakeButton("Copy", panel, {0, 100}, {420, 120}, ::ui::Say("Copy code"),
             [copy] { copy->CopyText(); });
  auto* invite = panel->AddComponent<engagement::Invitefriend>();
  // Hidden in its own right as well, so opening the invite panel does not bring up the invitation
  // text along with it.
  invite->invitetext =
      ui::Hidden(Panel("invitetext", panel, {0, -170}, {900, 260}, ui::colors::kBackground));
  // The sentence is far too long for one line of 860 at size 40, hence the word wrap.
  Label("Text", invite->invitetext, {0, 0}, {860, 240},
        ::ui::Say("Play Corvex with me! Register with my invite code and win gold in three skill "
                  "games."),
        40)
      ->wordWrap = true;
  MakeButton("ShowInvite", panel, {0, -360}, {520, 120}, ::ui::Say("Invitation text"),
             [invite] { invite->invitefriend(); });
  MakeButton("Close", panel, {0, -490}, {360, 110}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  return panel;
}

// Socialref is given no widgets, as the buttons need only its methods. The five link buttons step
// down by 130, from 300 to -220, which leaves a gap above Close.
GameObject* SocialPanel(GameObject* hubObject) {
  GameObject* panel =
      ui::Hidden(Panel("Social", hubObject, {0, 0}, {1000, 1100}, ui::colors::kPanel));
  auto* links = panel->AddComponent<engagement::Socialref>();
  Label("Title", panel, {0, 440}, {900, 100}, ::ui::Say("Follow us"), 56);
  MakeButton("Instagram", panel, {0, 300}, {600, 110}, ::ui::Say("Instagram"),
             [links] { links->OpenInstagram(); });
  MakeButton("Telegram", panel, {0, 170}, {600, 110}, ::ui::Say("Telegram channel"),
             [links] { links->Opentelegram(); });
  MakeButton("Eitaa", panel, {0, 40}, {600, 110}, ::ui::Say("Eitaa channel"),
             [links] { links->Openeeta(); });
  MakeButton("TelegramSupport", panel, {0, -90}, {600, 110}, ::ui::Say("Support on Telegram"),
             [links] { links->Telegsupport(); });
  MakeButton("EitaaSupport", panel, {0, -220}, {600, 110}, ::ui::Say("Support on Eitaa"),
             [links] { links->Eitasupport(); });
  MakeButton("Close", panel, {0, -490}, {360, 110}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  return panel;
}

}  // namespace

// The braces fill the result in its declared order, so the invite panel must stay first; it is
// also built first.
EngagementPanels BuildEngagementPanels(GameObject* hubObject) {
  return {InvitePanel(hubObject), SocialPanel(hubObject)};
}

}  // namespace scenes
