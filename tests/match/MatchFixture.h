#pragma once
// Plays paid matches from the hub for the managers' tests: a signed-in player with a shaped row,
// the stake chosen with the hub's arrows, the game launched by its hub button, and the outcome
// reported by stand-in mechanics.

#include <cstdint>
#include <functional>
#include <string>

#include "StandInDunkScene.h"
#include "hub/Mainish.h"
#include "records/Player.h"
#include "support/AppHarness.h"

namespace match_tests {

enum class Game { Dunk, Stack, Tower, King };
/// How the game is entered: for a Dunk, Stack or Tower game staked or for one diamond; for king
/// dunk Staked means paid with 2 gold, Advertisements opened by advertisements.
enum class Mode { Staked, OneDiamond, Advertisements };

/// Signs in, lets shape change the Player row, opens the hub (its Gamesit row with this warcheck)
/// and moves the stake to `stake` with the arrows. "Dunk" binds `member`.
hub::Mainish& OpenHubAt(testing_support::AppHarness& h, int32_t stake,
                        const std::function<void(records::Player&)>& shape = {},
                        int32_t warcheck = 0,
                        scenes::PaidDunkMember member = scenes::PaidDunkMember::DunkManager);
/// Enters the game from the hub and runs the frames that book and write its start.
void Launch(testing_support::AppHarness& h, Game game, Mode mode = Mode::Staked);
/// Loads the game's scene as the hub's launch does, but without a ticket (as a scene loaded on
/// its own): the game then works its difficulty out from the hub's record, as the service does
/// for a ticket, which carries only the flags that result.
void LaunchWithoutTicket(testing_support::AppHarness& h, Game game, Mode mode = Mode::Staked);
/// Ends the loaded game through stand-ins of its mechanics, won or lost with this score (nets,
/// the score text, or cubes dropped), and runs the frames that write the record.
void Finish(testing_support::AppHarness& h, Game game, bool won, int32_t score = 0);

/// The loaded scene's panel path prefix: "Canvas/".
std::string InScene(const std::string& path);
/// The player's row as the (fake) server holds it.
records::Player ServerRow(testing_support::AppHarness& h);
/// Today's leaderboard score as saved in the preferences.
int32_t DailyScore();

}  // namespace match_tests
