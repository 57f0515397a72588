#pragma once
// Recording matches the way the app plays them and replaying their logs: a runtime that has run
// a free game before the match (its own bodies, clock and pointer), a recorder made before the
// match's scene loads, a player, and a hash of the game's state at the start of every frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "replay/CurrentMatch.h"
#include "replay/MatchSetup.h"
#include "replay/Replayer.h"
#include "shell/SceneDriver.h"

namespace replay_test {

/// Plays the loaded match scene through the driver until the match has ended (or gives up).
using Player = std::function<void(shell::SceneDriver&)>;

struct Recording {
  std::string log;                    // the recorder's bytes
  std::vector<std::uint64_t> states;  // StateHash at the start of each recorded frame
  replay::Outcome outcome = replay::Outcome::Playing;
  std::int32_t score = 0;
};

/// A hash of every live object's name, active flag, world position and rotation and text.
std::uint64_t StateHash();

/// Records one match of setup.game under setup, played by `play`.
Recording Record(const replay::MatchSetup& setup, const Player& play);

struct Replayed {
  replay::ReplayResult result;
  std::vector<std::uint64_t> states;  // StateHash at the start of each replayed frame
};

/// Replays decodable log bytes as the verifier does, hashing the state of every frame.
Replayed ReplayBytes(const std::string& log);

/// Players of each game: the dunk's aiming player (dunk and king dunk), the tower's careful
/// dropper, and a stack player that starts the game and taps at a steady beat.
void PlayDunk(shell::SceneDriver& driver);
void PlayTower(shell::SceneDriver& driver);
void PlayStack(shell::SceneDriver& driver);

}  // namespace replay_test
