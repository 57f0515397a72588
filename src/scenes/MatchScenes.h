#pragma once
// The scenes a ticketed match is played in, one per game, as the app loads them and as the
// verifier replays them.

#include "replay/MatchSetup.h"

namespace scenes {

/// The registered name of the scene a match of this game is played in.
const char* MatchSceneName(replay::Game game);
/// Builds the staked and one-diamond dunk scene ("Dunk") with its match manager.
void BuildPaidDunkScene();
/// Builds the king-dunk scene ("KINGDUNK") with its match manager.
void BuildKingDunkScene();
/// Registers the scene of every game with the live runtime as it is, without the overlay
/// canvas the app adds to each scene (for replaying matches on their own).
void RegisterMatchScenes();

}  // namespace scenes
