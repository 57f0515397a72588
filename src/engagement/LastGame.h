#pragma once
// The player's last game as the game history screen shows it: the audit line (game, mode, event,
// stake and time, as the match managers write it) read back into the player's words.

#include <string>

namespace engagement {

/// "Dunk · stake 20 gold · lost · 2027-01-01 13:37:52" (in the app's language) for an audit line
/// of a game; the spin, and a new player's "NewUser", in words too; any other text as it stands.
std::string LastGame(const std::string& auditLine);

}  // namespace engagement
