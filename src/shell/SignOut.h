#pragma once
// The end of a run signs the player out, so that no session token outlives the app.

namespace engine {
class Runtime;
}

namespace shell {

/// Sends the logout of the session held (if any) and hands the network its answers, without
/// running frames, until nothing is in flight or a second and a half has passed.
void SignOut(engine::Runtime& runtime);

}  // namespace shell
