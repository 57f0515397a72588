#pragma once
// The verifier worker's side of match verification: a log's bytes replayed headless with the
// game code of this build, each on a fresh runtime. corvex-verify serves it over a pipe pair
// (replay/VerifyProtocol.h) to the server, which keeps a pool of such workers.

#include <cstdint>
#include <functional>
#include <string_view>

#include "replay/MatchLog.h"
#include "replay/Replayer.h"
#include "replay/VerifyProtocol.h"

namespace shell {

/// Replays a decoded log on a fresh runtime made for it, with the games' match scenes
/// registered; afterLoad, when given, runs on that runtime once the match's scene is loaded.
replay::ReplayResult ReplayMatch(const replay::MatchLog& log,
                                 const std::function<void()>& afterLoad = {});
/// The verdict on a log's bytes: refused, with the reason, when they do not decode or were
/// recorded by another version of the game code; else what the replay says.
replay::WorkerAnswer VerifyLogBytes(std::string_view bytes);
/// Serves requests read from `in` with answers written to `out`, one at a time, until the end of
/// `in` (answers 0); a request that breaks the protocol or an answer that cannot be written ends
/// it with 1.
int ServeVerifications(int in, int out);

}  // namespace shell
