#pragma once
// A corvex-server child process: started on an address (port 0 = a free port), asked for its
// port, stopped with SIGTERM (or killed) and waited for. It also dies with the process that
// started it, so a crashed parent leaves no server behind.

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

class ServerProcess {
 public:
  ServerProcess() = default;
  /// Stops the server if it still runs.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  /// Runs `binary args...` (after `launcher...` when given, e.g. {"taskset", "-c", "0,1"}) and
  /// waits up to timeoutSeconds for its "listening on HOST:PORT" line; false when it did not come.
  bool Start(const std::string& binary, const std::vector<std::string>& args,
             const std::vector<std::string>& launcher = {}, double timeoutSeconds = 20);
  /// Why the last Start failed, in a few words ("" after a successful one).
  const std::string& failure() const { return failure_; }
  /// The port the server listens on (0 before a successful Start).
  int port() const { return port_; }
  /// "http://HOST:PORT".
  std::string url() const { return "http://" + host_ + ":" + std::to_string(port_); }
  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }
  /// Sends SIGTERM and waits (killing it after 10 s); returns the exit status as waitpid reports
  /// it.
  int Stop();
  /// Sends SIGKILL and waits.
  void Kill();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string host_;
  std::string failure_;
};

}  // namespace platform
