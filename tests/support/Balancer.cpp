/*
 * Puts a round-robin haproxy in front of the given ports for as long as a Balancer lives. The
 * constructor picks a free port, writes the configuration into its own temporary folder, forks the
 * haproxy process and polls until a connection succeeds. The destructor stops the process and
 * reaps it.
 */
#include "support/Balancer.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace testing_support {
namespace {

bool Accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

}  // namespace

int FreeLoopbackPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  // Binding to port 0 lets the kernel choose, and getsockname reads the choice back; if either
  // fails, the result is 0.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

Balancer::Balancer(const std::vector<int>& ports) : port_(FreeLoopbackPort()) {
  std::string config = dir_.File("haproxy.cfg");
  {
    // The inner scope closes the stream, so the file is complete before haproxy reads it.
    std::ofstream cfg(config);
    cfg << "defaults\n  mode http\n  timeout connect 1s\n  timeout client 30s\n"
           "  timeout server 30s\n  retries 3\n  option redispatch\n"
           "frontend corvex\n  bind 127.0.0.1:"
        << port_
        << "\n  default_backend instances\n"
           "backend instances\n  balance roundrobin\n  option httpchk GET /v1/health\n";
    for (size_t i = 0; i < ports.size(); ++i)
      cfg << "  server i" << i << " 127.0.0.1:" << ports[i] << " check inter 100ms fall 1 rise 1\n";
  }
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl(kBinary, kBinary, "-db", "-q", "-f", config.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // 200 tries 25 ms apart give haproxy about 5 seconds.
  for (int i = 0; i < 200 && !started_; ++i) {
    started_ = Accepts(port_);
    if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

Balancer::~Balancer() {
  // A failed fork leaves -1, and kill with -1 would signal every process it may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace testing_support
