#pragma once
// haproxy in front of some corvex-servers on 127.0.0.1, round robin, with health checks so that
// a dead instance is taken out within a fraction of a second; stopped when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

/// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

class Balancer {
 public:
  /// Where haproxy is looked for.
  static constexpr const char* kBinary = "/usr/sbin/haproxy";
  /// Starts haproxy for these backend ports; started() tells whether it listens.
  explicit Balancer(const std::vector<int>& ports);
  ~Balancer();
  Balancer(const Balancer&) = delete;
  Balancer& operator=(const Balancer&) = delete;

  bool started() const { return started_; }
  int port() const { return port_; }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool started_ = false;
};

}  // namespace testing_support
