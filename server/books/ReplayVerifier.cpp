/*
 * Judges a match log in two stages: checks made in this process, then a replay in a worker process
 * lent to the calling thread. Verify takes a worker, exchanges one request and answer over its
 * socket under a single deadline, and gives it back with word on whether it can be reused. The
 * pool's state, idle_ and running_, is shared by the calling threads and guarded by mutex_. Each
 * worker that Take hands out must come back through Give once, or its place stays occupied and the
 * destructor waits forever.
 */
#include "ReplayVerifier.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "replay/MatchLog.h"
#include "replay/VerifyProtocol.h"

extern char** environ;

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// The game time stays 0 for a log refused before it could be decoded.
VerifiedMatch Refused(std::string reason, double gameSeconds = 0) {
  return {VerifiedMatch::Kind::Refused, 0, gameSeconds, std::move(reason)};
}

// The version is not compared here because Verify checks it first, with a reason of its own.
bool SameTicket(const replay::MatchSetup& a, const replay::MatchSetup& b) {
  return a.seed == b.seed && a.game == b.game && a.mode == b.mode && a.stake == b.stake &&
         a.hardsit == b.hardsit && a.veteran == b.veteran;
}

// Waits until fd is ready for `events` or the deadline passes; false on timeout or error.
bool Ready(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Worked out anew on each round, so an interrupted poll does not extend the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so 0.7 ms left counts as 0 and times out. A negative value must
    // not reach poll, which would take it as no time limit.
    if (left.count() <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // poll also reports hang-ups and errors nobody asked for; without the wanted event they count
    // as failure.
    return (p.revents & events) != 0;
  }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    if (!Ready(fd, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a dead worker into an error return instead of a SIGPIPE to the server.
    // MSG_DONTWAIT is needed because poll promises only some room: a large log could otherwise
    // block past the deadline.
    const ssize_t put = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool ReceiveAll(int fd, char* p, std::size_t n, Clock::time_point deadline) {
  while (n > 0) {
    if (!Ready(fd, POLLIN, deadline)) return false;
    const ssize_t got = ::recv(fd, p, n, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // 0 means the worker closed its end before the answer was complete.
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// One request and its answer; none when the worker failed to answer in time or sanely.
std::optional<replay::WorkerAnswer> Ask(int fd, std::string_view log, Clock::time_point deadline) {
  if (!SendAll(fd, replay::RequestHead(static_cast<std::uint32_t>(log.size())), deadline) ||
      !SendAll(fd, log, deadline))
    return std::nullopt;
  std::string head(replay::kAnswerHeadBytes, '\0');
  if (!ReceiveAll(fd, head.data(), head.size(), deadline)) return std::nullopt;
  std::size_t reasonBytes = 0;
  std::optional<replay::WorkerAnswer> answer = replay::DecodeAnswerHead(head, reasonBytes);
  if (!answer) return std::nullopt;
  // The reason is read even if the caller ignores it: bytes left in the socket would be taken for
  // the head of the next answer.
  answer->reason.resize(reasonBytes);
  if (!ReceiveAll(fd, answer->reason.data(), reasonBytes, deadline)) return std::nullopt;
  return answer;
}

}  // namespace

ReplayVerifier::ReplayVerifier(Options options) : options_(std::move(options)) {
  // With no places at all, Take would wait forever.
  if (options_.workers < 1) options_.workers = 1;
}

ReplayVerifier::~ReplayVerifier() {
  std::unique_lock lock(mutex_);
  // Busy workers come back through Give before their callers return; the books stop calling
  // before the verifier goes.
  freed_.wait(lock, [this] { return static_cast<int>(idle_.size()) == running_; });
  for (Worker& w : idle_) End(w);
}

std::string ReplayVerifier::DefaultWorker() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // The fallback is a bare name, which posix_spawn looks up in the current directory, not along
  // PATH.
  return (error ? std::filesystem::path("corvex-verify") : self.parent_path() / "corvex-verify")
      .string();
}

VerifiedMatch ReplayVerifier::Verify(const replay::MatchSetup& setup, std::string_view log) {
  // The checks before Take need no worker, so a log they refuse neither waits for one nor occupies
  // one.
  if (log.size() > replay::kLargestLog) return Refused("the log is too large");
  const replay::DecodedLog decoded = replay::DecodeLog(log);
  if (!decoded.log) return Refused(decoded.error);
  const replay::MatchLog& match = *decoded.log;
  const double gameSeconds = match.GameSeconds();
  if (match.setup.version != options_.version || setup.version != options_.version)
    return Refused("recorded with game version " + std::to_string(match.setup.version) +
                       ", this server replays version " + std::to_string(options_.version),
                   gameSeconds);
  if (!SameTicket(match.setup, setup))
    return Refused("the log was not recorded under this ticket", gameSeconds);

  std::optional<Worker> worker = Take();
  if (!worker) return Refused("no verifier worker could be started", gameSeconds);
  // The clock starts once a worker is held, so time spent queuing in Take does not count.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options_.replaySeconds));
  const std::optional<replay::WorkerAnswer> answer = Ask(worker->fd, log, deadline);
  // A worker without a full answer may still be replaying or have bytes under way, so it is not
  // reused. A Refused verdict is a full answer and keeps its worker in the pool.
  Give(*worker, answer.has_value());
  if (!answer) return Refused("the replay failed or took too long", gameSeconds);
  switch (answer->verdict) {
    case replay::Verdict::Win:
      return {VerifiedMatch::Kind::Win, answer->score, gameSeconds, {}};
    case replay::Verdict::Loss:
      return {VerifiedMatch::Kind::Loss, answer->score, gameSeconds, {}};
    case replay::Verdict::Unfinished:
      return {VerifiedMatch::Kind::Loss, answer->score, gameSeconds,
              "the log ends before the match did"};
    case replay::Verdict::Refused:
      break;
  }
  return Refused(answer->reason, gameSeconds);
}

std::optional<ReplayVerifier::Worker> ReplayVerifier::Take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || running_ < options_.workers; });
  if (!idle_.empty()) {
    Worker w = idle_.back();
    idle_.pop_back();
    return w;
  }
  // The place is claimed before the lock is released: with 2 workers allowed and 1 running, a
  // second caller arriving during Spawn sees 2 and waits.
  ++running_;
  lock.unlock();
  std::optional<Worker> w = Spawn();
  if (!w) {
    lock.lock();
    // Hands the claimed place back, so that a waiting caller can try to start a worker itself.
    --running_;
    freed_.notify_one();
  }
  return w;
}

void ReplayVerifier::Give(Worker w, bool healthy) {
  // Done without the lock, as ending a worker can take half a second. Its place stays counted
  // until the process is gone.
  if (!healthy) End(w);
  std::lock_guard lock(mutex_);
  if (healthy)
    idle_.push_back(w);
  else
    --running_;
  // Callers in Take and the destructor wait on the same condition variable for different things,
  // so all are woken.
  freed_.notify_all();
}

std::optional<ReplayVerifier::Worker> ReplayVerifier::Spawn() const {
  int fds[2];
  // Close-on-exec keeps workers started later from inheriting these ends; a stray copy would hide
  // from this worker that its input was closed.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // One socket serves as both input and output, and the duplicates do not carry the close-on-exec
  // flag.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  // The worker starts with no signal blocked and SIGPIPE at its default, whatever this
  // server's threads have set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe);
  // Without these flags the two signal sets above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string path = options_.worker;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = -1;
  // The result is the error number itself, not -1 with errno.
  const int failed = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (failed != 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  return Worker{pid, fds[0]};
}

void ReplayVerifier::End(Worker& w) {
  if (w.fd >= 0) ::close(w.fd);
  if (w.pid > 0) {
    // Its input closed, a worker ends by itself and removes its folder; one that does not (hung,
    // or still busy with a hostile log) is killed after half a second.
    for (int i = 0; i < 50; ++i) {
      const pid_t done = ::waitpid(w.pid, nullptr, WNOHANG);
      // An error other than an interruption means there is no such child left to wait for, so the
      // worker counts as ended.
      if (done == w.pid || (done < 0 && errno != EINTR)) {
        w = {};
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(w.pid, SIGKILL);
    // The killed process must still be reaped, or it would remain as a zombie.
    while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  w = {};
}

bool ReplayVerifier::Replays(std::uint32_t version) const {
  // Checks only that the program may be executed; no worker is started.
  return version == options_.version && ::access(options_.worker.c_str(), X_OK) == 0;
}

}  // namespace server
