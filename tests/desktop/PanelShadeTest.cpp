// The hub's panels are modal: while one shows, a dimmed shade under it keeps the hub's own
// buttons out of reach of the pointer, and closing it gives them back.
#include <gtest/gtest.h>

#include <string>

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "shell/desktop/DrawListBuilder.h"
#include "support/AppHarness.h"

namespace {

using engine::GameObject;
namespace Object = engine::Object;

engine::Selectable* Reached(const std::string& path) {
  GameObject* o = Object::FindIncludingInactive(path);
  return o ? shell::DrawListBuilder::HitTest(o->rectTransform()->ScreenRect().center()) : nullptr;
}

TEST(PanelShade, WhileAHubPanelShowsTheButtonsItCoversCannotBeClicked) {
  testing_support::AppHarness h;
  h.SignIn("09120000000", "secret1");
  h.Load("Mainscen");
  // Panels that read from the server show the busy message over everything for a moment.
  auto settle = [&] {
    h.Frames(1);
    h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
  };
  settle();
  struct Case {
    const char* panel;
    const char* opener;  // what must be shown for the panel to be reached (or "")
    const char* under;   // a button made before the panel, outside its box
  };
  for (const Case& c :
       {Case{"Hub/Settings", "", "Hub/Leaderboard"}, Case{"Hub/Kingadplay", "", "Hub/SettingsOpen"},
        Case{"Hub/Packs", "", "Hub/GameHistory"}, Case{"Hub/WithdrawScreen", "", "Hub/BuyGold"},
        Case{"Hub/Changepass", "Hub/Settings", "Hub/Settings/Quit"},
        Case{"Hub/Invite", "Hub/Settings", "Hub/Settings/SocialOpen"},
        Case{"Hub/Social", "Hub/Settings", "Hub/Settings/SocialOpen"}}) {
    SCOPED_TRACE(c.panel);
    GameObject* panel = Object::FindIncludingInactive(c.panel);
    GameObject* under = Object::FindIncludingInactive(c.under);
    ASSERT_TRUE(panel && under);
    GameObject* opener = *c.opener ? Object::FindIncludingInactive(c.opener) : nullptr;
    if (opener) opener->SetActive(true);
    settle();
    auto* button = under->GetComponent<engine::Selectable>();
    EXPECT_EQ(Reached(c.under), button) << "reachable before";
    panel->SetActive(true);
    settle();
    EXPECT_EQ(Reached(c.under), nullptr) << "the shade catches the click";
    panel->SetActive(false);
    settle();
    EXPECT_EQ(Reached(c.under), button) << "reachable again";
    // Back on the panel that opened it, that panel's shade still keeps the hub out of reach.
    if (opener) {
      EXPECT_EQ(Reached("Hub/Leaderboard"), nullptr) << "the opener's shade stays";
      opener->SetActive(false);
    }
  }
}

}  // namespace
