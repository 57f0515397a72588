#pragma once
// The names of the app's scenes, as the scene wiring registers them and every component that
// loads or recognises a scene spells them. Loads match names without regard to letter case; these
// are the registered spellings.

namespace records::scene {

inline constexpr const char* kIntroscene = "Introscene";      // the first scene of a run
inline constexpr const char* kStartproblem = "Startproblem";  // why a start cannot work
inline constexpr const char* kLoginScene = "LoginScene";
inline constexpr const char* kRegister = "Register";
inline constexpr const char* kMainscen = "Mainscen";  // the hub
inline constexpr const char* kLeaderscene = "Leaderscene";
inline constexpr const char* kGamehistory = "Gamehistory";
inline constexpr const char* kSkinstore = "Skinstore";
inline constexpr const char* kPurchasehistory = "purchasehistory";
inline constexpr const char* kDunk = "Dunk";          // the staked and one-diamond dunk game
inline constexpr const char* kKingDunk = "KINGDUNK";  // king dunk
inline constexpr const char* kFreeDunk = "FreeDunk";
inline constexpr const char* kTower = "F1";  // the staked and one-diamond tower game
inline constexpr const char* kFreeTower = "FreeTower";
inline constexpr const char* kStack = "Stack";  // the staked and one-diamond stack game
inline constexpr const char* kFreeStack = "FreeStack";
// The compact diagnostic screens.
inline constexpr const char* kIntro = "Intro";
inline constexpr const char* kAllinone = "Allinone";
inline constexpr const char* kIntro1 = "intro 1";

}  // namespace records::scene
