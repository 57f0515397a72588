/*
 * Answers verification requests one after another: a length-prefixed log is read, decoded,
 * replayed on its own runtime, and its verdict written back before the next is read. A log that
 * cannot be replayed still gets an answer, while a broken stream ends the loop, since the next
 * request's start would be unknown.
 */
#include "shell/VerifyWorker.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

#include "engine/Runtime.h"
#include "scenes/MatchScenes.h"

namespace shell {
namespace {

// One read may return fewer bytes than asked, so this loops until n have arrived. A read
// interrupted by a signal is retried; end of input or another error gives false.
bool ReadExactly(int fd, char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

replay::Verdict VerdictOf(replay::Outcome outcome) {
  switch (outcome) {
    case replay::Outcome::Win:
      return replay::Verdict::Win;
    case replay::Outcome::Loss:
      return replay::Verdict::Loss;
    case replay::Outcome::Playing:
      break;
  }
  return replay::Verdict::Unfinished;
}

}  // namespace

replay::ReplayResult ReplayMatch(const replay::MatchLog& log,
                                 const std::function<void()>& afterLoad) {
  // Declared before the replay so that it outlives the callback, which loads the scene into it.
  engine::Runtime rt;
  scenes::RegisterMatchScenes();
  const char* scene = scenes::MatchSceneName(log.setup.game);
  return replay::Replay(log, [&] {
    rt.LoadSceneNow(scene);
    if (afterLoad) afterLoad();
  });
}

replay::WorkerAnswer VerifyLogBytes(std::string_view bytes) {
  replay::DecodedLog decoded = replay::DecodeLog(bytes);
  if (!decoded.log) return {replay::Verdict::Refused, 0, 0, decoded.error};
  const replay::MatchLog& log = *decoded.log;
  if (log.setup.version != replay::kBuildVersion)
    return {replay::Verdict::Refused, 0, 0,
            "recorded with game version " + std::to_string(log.setup.version) + ", this is " +
                std::to_string(replay::kBuildVersion)};
  // An exception becomes a refusal, so one bad replay does not end the worker for the logs after
  // it.
  try {
    const replay::ReplayResult r = ReplayMatch(log);
    return {VerdictOf(r.outcome), r.score, r.framesRun, {}};
  } catch (const std::exception& e) {
    return {replay::Verdict::Refused, 0, 0, std::string("the replay failed: ") + e.what()};
  }
}

int ServeVerifications(int in, int out) {
  std::string head(4, '\0');
  std::string log;
  for (;;) {
    if (!ReadExactly(in, head.data(), head.size())) return 0;
    const std::uint32_t length = replay::RequestLength(head);
    // Checked before the resize, so a request cannot make the buffer grow past the largest log.
    if (length == 0 || length > replay::kLargestLog) return 1;
    log.resize(length);
    if (!ReadExactly(in, log.data(), length)) return 1;
    if (!WriteAll(out, replay::EncodeAnswer(VerifyLogBytes(log)))) return 1;
  }
}

}  // namespace shell
