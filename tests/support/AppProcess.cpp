#include "support/AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace testing_support {

AppRun RunApp(const std::vector<std::string>& args, double timeoutSeconds,
              const std::vector<std::string>& environment) {
  std::vector<std::string> words = {CORVEX_APP_BIN};
  words.insert(words.end(), args.begin(), args.end());
  return RunProgram(words, timeoutSeconds, environment);
}

AppRun RunProgram(const std::vector<std::string>& program, double timeoutSeconds,
                  const std::vector<std::string>& environment) {
  AppRun run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  std::vector<std::string> words = program;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  bool killed = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    char buf[4096];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    run.output.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!killed && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

AppRun RunAppScript(const std::string& dataDir, const std::string& serviceUrl,
                    const std::string& scriptPath, unsigned seed,
                    const std::string& settingsLines) {
  std::ofstream(dataDir + "/corvex.toml") << "service_url = \"" << serviceUrl << "\"\n"
                                          << settingsLines;
  return RunApp(
      {"--data", dataDir, "--seed", std::to_string(seed), "--headless", "--script", scriptPath});
}

}  // namespace testing_support
