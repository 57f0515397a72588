#pragma once
// The builders of the app's scenes, registered by name in AppScenes.cpp.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

/// "Introscene": the start page, which logs in with saved credentials or sends the player on to
/// registration.
void BuildIntroscene();
/// The notice of a start that cannot work (see kStartProblemScene).
void BuildStartproblem();
/// "LoginScene": the page that waits for typed credentials, with the one-time-code screen.
void BuildLoginScene();
/// "Register": registration.
void BuildRegister();
/// "Mainscen": the hub. Its root survives scene changes; when the hub is live already, the load
/// brings that screen back instead of building another.
void BuildMainscen();
/// "Leaderscene": the shared daily board, shown once the player's entry is merged into it.
void BuildLeaderscene();
/// The daily prize wheel's scene.
inline constexpr const char* kSpinScene = "Dailyspin";
void BuildSpinscene();
/// Gives a button that opens or turns the wheel its look every frame: while used() holds, quiet
/// colours and usedCaption with the time to the next spin in its "{}"; otherwise bright, with
/// readyCaption. The button stays pressable.
void SpinButtonLook(engine::GameObject* button, std::function<bool()> used,
                    std::string readyCaption, std::string usedCaption);
/// "Gamehistory": rounds played, won and lost per game and stake.
void BuildGamehistory();
/// The hub's invitation and social-link panels, hidden.
struct EngagementPanels {
  engine::GameObject* invite;
  engine::GameObject* social;
};
EngagementPanels BuildEngagementPanels(engine::GameObject* hubObject);
/// "Paymentscene": the web checkout of the chosen gold pack.
void BuildPaymentscene();
/// The hub's gold-pack panel (with the pack shop), hidden; returns it.
engine::GameObject* BuildPackPanel(engine::GameObject* hubObject);
/// The hub's payout screen, hidden; returns it.
engine::GameObject* BuildWithdrawPanel(engine::GameObject* hubObject);
/// "purchasehistory": packs bought and payout requests.
void BuildPurchasehistory();
/// "Skinstore": ball skins bought with stars, and the court's theme.
void BuildSkinstore();
/// The update notice's page and download buttons.
void BuildUpdateButtons(engine::GameObject* notice);
/// The location check on a buying panel: a hint to turn off a VPN when the connection is not
/// in Iran (the shop's payment page works only from there).
void BuildLocationCheck(engine::GameObject* panel);
/// "Intro", "Allinone" and "intro 1": the compact diagnostic screens.
void BuildIntroDiagnostic();
void BuildAllinone();
void BuildIntro1();
/// The session-number holder with its signed-in-elsewhere panel; every account and hub scene
/// brings one, and copies after the first destroy themselves.
void BuildSessionHolder();
/// Writes the signed-in-elsewhere panel's texts under the holder's root in the app's language
/// (again after the language changed).
void SaySessionTexts(engine::GameObject* root);

}  // namespace scenes
