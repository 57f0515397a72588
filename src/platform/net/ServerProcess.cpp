/*
 * Runs a server as a child process and learns its address from what it prints. Start forks, then
 * reads the child's standard output through a pipe until a finished "listening on host:port" line
 * gives host_ and port_. Stop asks the child to end and waits, while Kill ends it at once; both
 * reap it and reset pid_ to -1, so a stale process id is not signalled later.
 */
#include "platform/net/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace platform {

// Destruction can block for about ten seconds while Stop waits out its grace time.
ServerProcess::~ServerProcess() {
  if (running()) Stop();
}

bool ServerProcess::Start(const std::string& binary, const std::vector<std::string>& args,
                          const std::vector<std::string>& launcher, double timeoutSeconds) {
  failure_.clear();
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    failure_ = "no pipe for its output";
    return false;
  }
  // With a launcher, its first word is what execvp runs and the binary becomes an argument.
  std::vector<std::string> words = launcher;
  words.push_back(binary);
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into words, which must not change before the exec.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    failure_ = "no process could be started";
    return false;
  }
  if (pid_ == 0) {
    // Dies with its parent; checked again in case the parent went before prctl took effect.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    dup2(out[1], STDOUT_FILENO);
    execvp(argv[0], argv.data());
    // 127 tells the parent that the exec failed; _exit skips the exit handlers and stdio buffers
    // copied from the parent.
    _exit(127);
  }
  // If the parent kept this end open, a dead child would never show as end of output.
  close(out[1]);
  std::string text;
  const std::string marker = "listening on ";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  auto lineDone = [&] {
    // Output may come in pieces: without the newline test, "listening on host:84" could be taken
    // before the rest of 8470 arrives.
    size_t at = text.find(marker);
    return at != std::string::npos && text.find('\n', at) != std::string::npos;
  };
  while (!lineDone()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    char buf[256];
    ssize_t n = left.count() > 0 && poll(&p, 1, static_cast<int>(left.count())) > 0
                    ? read(out[0], buf, sizeof buf)
                    : 0;
    if (n <= 0) {
      close(out[0]);
      // Output closed: the server ended (or could not be run); else it gave no sign in time.
      int status = 0;
      if (n == 0 && left.count() > 0 && waitpid(pid_, &status, 0) == pid_) {
        pid_ = -1;
        failure_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                       ? "the program " + binary + " cannot be run"
                       : "it stopped at once (exit status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                             "; its reason is in the app's output)";
      } else {
        Kill();
        failure_ = "it did not say it was listening within " +
                   std::to_string(static_cast<int>(timeoutSeconds)) + " s";
      }
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  // The server writes nothing more to standard output; closing our end is harmless to it.
  close(out[0]);
  size_t at = text.find(marker) + marker.size();
  std::string address = text.substr(at, text.find('\n', at) - at);
  // Splitting at the last colon lets the host hold colons: a:b:9000 gives host a:b and port 9000.
  size_t colon = address.rfind(':');
  host_ = address.substr(0, colon);
  port_ = std::atoi(address.c_str() + colon + 1);
  return port_ > 0;
}

int ServerProcess::Stop() {
  if (!running()) return -1;
  kill(pid_, SIGTERM);
  // A server that has not finished within the grace time is killed, so a stop never hangs.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    usleep(5000);
  }
  pid_ = -1;
  // This is the raw wait status, to be read with WIFEXITED and WEXITSTATUS: on Linux, exit code 1
  // comes back as 256.
  return status;
}

void ServerProcess::Kill() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace platform
