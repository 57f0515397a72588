#pragma once
// The local corvex-server an app run starts for itself: when the service address is on this
// machine and nothing listens there, the app runs a server on the database file in its data
// folder for as long as the app runs, and with it the stand-in shop corvex-devshop when the
// checkout address is on this machine too.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Settings.h"
#include "platform/net/ServerProcess.h"

namespace shell {

class EmbeddedServer {
 public:
  /// Starts the server if it is needed (see the file comment) and the setting embedded_server
  /// is not "false". Returns false only when one was needed and could not be started; the
  /// reason is logged. With a run seed (--seed), the server draws every match's seed as that
  /// one (its server_fixed_seed, unless CORVEX_SERVER_FIXED_SEED already says otherwise), so a
  /// scripted run plays the same matches every time.
  bool StartIfNeeded(const platform::Settings& settings, const std::string& dataDir,
                     std::optional<std::uint32_t> runSeed = std::nullopt);
  bool started() const { return server_.running(); }
  /// After StartIfNeeded: which server the app uses and whether it started it, in one line
  /// (also logged), for the diagnostic screens.
  const std::string& inUse() const { return inUse_; }
  /// When StartIfNeeded failed: what happened and which settings to change, for the player.
  const std::string& problem() const { return problem_; }
  // The server and the shop stop when this object goes (and also if the app dies).

 private:
  void StartShopIfNeeded(const platform::Settings& settings, const std::string& dataDir);
  platform::ServerProcess server_;
  platform::ServerProcess shop_;
  std::string problem_;
  std::string inUse_;
};

/// Where the corvex-server binary is: the setting server_bin, else beside the running app (or
/// in the build tree's server/ folder next to it), else "corvex-server" from PATH.
std::string FindServerBinary(const platform::Settings& settings);

}  // namespace shell
