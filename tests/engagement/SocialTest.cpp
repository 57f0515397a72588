// The invite code and its copy button, the invitation panel, the social links' settings and the
// win logo's leaderboard mark.

#include <gtest/gtest.h>

#include "../hub/HubScene.h"
#include "engagement/Leader.h"
#include "engagement/Socialref.h"
#include "engagement/Winlogo.h"
#include "platform/Clipboard.h"
#include "platform/Settings.h"

using testing_support::AppHarness;

// Covers the copy button, the invitation panel and a change of account while the panel stays open.
TEST(InviteCode, FollowsTheAccountAndCopiesExactlyTheUserName) {
  AppHarness h;
  hub_tests::OpenHub(h);
  h.Click("Hub/SettingsOpen");
  h.Click("Settings/InviteOpen");
  h.Frames(2);
  EXPECT_EQ(h.TextOf("Invite/inviteCodeText"), hub_tests::kUser);
  // Puts other text on the clipboard first, so the check after the click can pass only if the
  // button really copied.
  platform::Clipboard::SetText("something else");
  h.Click("Invite/Copy");
  EXPECT_EQ(platform::Clipboard::GetText(), hub_tests::kUser);
  EXPECT_TRUE(h.logs().Contains(std::string("Copied to clipboard: ") + hub_tests::kUser));

  EXPECT_FALSE(h.IsShown("Invite/invitetext"));
  h.Click("Invite/ShowInvite");
  EXPECT_TRUE(h.IsShown("Invite/invitetext"));

  // Another account signs in: the code shown is theirs from the next frame on.
  h.SignIn("09350000001", "other-1");
  h.Frames(1);
  EXPECT_EQ(h.TextOf("Invite/inviteCodeText"), "09350000001");
}

TEST(SocialLinks, EachButtonsAddressIsASetting) {
  AppHarness h;
  // Set before the hub opens, so the value is in place by the time the links read it.
  platform::AppSettings().Set("telegram_support_url", "https://t.example/support");
  hub_tests::OpenHub(h);
  h.Click("Hub/SettingsOpen");
  h.Click("Settings/SocialOpen");
  auto* links = h.Get<engagement::Socialref>("Social");
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->telegsupport, "https://t.example/support");
  // This address is not overridden here, so it is compared with whatever the settings hold. Two
  // empty texts would also match, hence the extra check below.
  EXPECT_EQ(links->instagramURL, platform::AppSettings().Get("instagram_url"));
  EXPECT_FALSE(links->instagramURL.empty());
}

TEST(Winlogo, ShowingAWinPictureMarksTheLeaderboardForRefresh) {
  AppHarness h;
  hub_tests::OpenHub(h);
  // Cleared after the hub has opened, so only the logo can account for the flag being set later.
  engagement::Leader::instance->needupdte = false;
  engine::GameObject* logo = engine::GameObject::Create("winlogo");
  // Deactivated before the component is added, so the component cannot start until the object is
  // shown.
  logo->SetActive(false);
  logo->AddComponent<engagement::Winlogo>();
  h.Frames(2);
  EXPECT_FALSE(engagement::Leader::instance->needupdte);  // hidden: not started yet
  logo->SetActive(true);
  h.Frames(2);
  EXPECT_TRUE(engagement::Leader::instance->needupdte);
}
