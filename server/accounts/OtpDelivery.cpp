/*
 * Carries one-time codes from a queue to their hook on a single worker thread. Send queues a
 * message under the mutex and wakes Run, which takes one at a time and calls Deliver with the
 * mutex released. Deliver goes by the hook's text: empty means the outbox file, an http or https
 * prefix a POST, other text a program. The outbox lines are kept in memory and the file is
 * rewritten from them; the constructor loads them before the worker starts, so they need no lock.
 * A failed delivery is logged and not tried again.
 */
#include "OtpDelivery.h"

#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/base/Clock.h"
#include "server/base/Log.h"

extern char** environ;

namespace server {
namespace {

// Replaces the outbox with `text` in one step: a reader sees the old file or the new one. 0600:
// the outbox holds live codes.
void WriteOutbox(const std::string& path, const std::string& text) {
  // Next to the outbox, because rename replaces a file in one step only within one filesystem.
  const std::string temporary = path + ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Write(Log::Level::Error, "cannot open the outbox " + path);
    return;
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::fchmod(fd, 0600);  // a file left by an older server may have had another mode
  ::close(fd);
  // After a short write the rename is not tried, so the previous outbox stays in place.
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Write(Log::Level::Error, "cannot write the outbox " + path);
    ::unlink(temporary.c_str());
  }
}

// The time a line was written (its first field, the server's local time), or -1.
int64_t WrittenAt(const std::string& line) {
  std::tm tm{};
  const char* end = ::strptime(line.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  // The tab must follow the time directly; LoadOutbox skips a line that fails here, so the next
  // rewrite drops it.
  if (!end || *end != '\t') return -1;
  // Lets mktime work out daylight saving; the 0 from the initialiser would shift summer times by
  // an hour.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

void Post(const std::string& url, const std::string& phone, const std::string& code) {
  // Searches past "://" so that its slashes are not taken for the path. With scheme http, host h
  // and path /otp the slash is at 8; with no path it is npos, the whole URL is the host part and
  // the request goes to "/".
  size_t slash = url.find('/', url.find("://") + 3);
  httplib::Client client(url.substr(0, slash));
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  nlohmann::json body = {{"phone", phone}, {"code", code}};
  auto res = client.Post(slash == std::string::npos ? "/" : url.substr(slash), body.dump(),
                         "application/json");
  // No answer at all or a status outside 200 to 299 is a failure: 204 / 100 is 2, 302 / 100 is 3.
  if (!res || res->status / 100 != 2)
    Log::Write(Log::Level::Error, "the one-time-code hook URL did not accept a code");
}

void RunProgram(const std::string& program, const std::string& phone, const std::string& code) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("CORVEX_OTP_PHONE=" + phone);
  env.push_back("CORVEX_OTP_CODE=" + code);
  std::vector<char*> envp;
  // These pointers lead into env's strings, so env must be complete by now: another push_back
  // could move them.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid;
  // The whole hook text is the program's name, looked up in PATH if it has no slash, so it cannot
  // carry arguments.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
    Log::Write(Log::Level::Error, "cannot start the one-time-code hook " + program);
    return;
  }
  int status = 0;
  // Collects the child, which would otherwise stay a zombie, and its exit status; death by a
  // signal counts as failure too.
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Log::Write(Log::Level::Error, "the one-time-code hook " + program + " failed");
}

}  // namespace

OtpDelivery::OtpDelivery(std::string hook, std::string outbox, int ttlSeconds)
    : hook_(std::move(hook)), outbox_(std::move(outbox)), ttlSeconds_(ttlSeconds) {
  if (hook_.empty()) LoadOutbox();
  worker_ = std::thread([this] { Run(); });
}

// Expiry is the written time plus the present lifetime: a line from second 1000 with 300 seconds
// expires at 1300. A missing file just means no lines.
void OtpDelivery::LoadOutbox() {
  std::ifstream in(outbox_);
  if (!in) return;
  for (std::string line; std::getline(in, line);)
    if (int64_t at = WrittenAt(line); at >= 0)
      outboxLines_.push_back({at + ttlSeconds_, line + "\n"});
  RewriteOutbox(true);  // also brings an older file to mode 0600
}

// Looks only at the front, so it relies on the lines being oldest first. A line expiring at 1300
// is kept at 1299 and dropped at 1300.
void OtpDelivery::RewriteOutbox(bool changed) {
  const int64_t now = Clock::Now();
  while (!outboxLines_.empty() && outboxLines_.front().expiresAt <= now) {
    outboxLines_.pop_front();
    changed = true;
  }
  if (!changed) return;
  std::string text;
  for (const OutboxLine& l : outboxLines_) text += l.text;
  WriteOutbox(outbox_, text);
}

OtpDelivery::~OtpDelivery() {
  {
    // Taken so that the flag cannot change between the worker's check and its sleep, which would
    // lose the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void OtpDelivery::Send(std::string phone, std::string code) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({std::move(phone), std::move(code)});
  }
  wake_.notify_one();
}

std::string OtpDelivery::OutboxFor(const std::string& dbPath) {
  return std::filesystem::path(dbPath).replace_extension(".outbox").string();
}

void OtpDelivery::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto ready = [this] { return stopping_ || !queue_.empty(); };
    if (outboxLines_.empty()) {
      wake_.wait(lock, ready);
    } else {
      // Wake when the oldest code expires, to take it out of the file.
      const auto expiry = std::chrono::system_clock::from_time_t(
          static_cast<std::time_t>(outboxLines_.front().expiresAt));
      // False only when the time ran out with nothing queued and no stop asked for. If a message
      // is waiting instead, its own rewrite drops the expired lines.
      if (!wake_.wait_until(lock, expiry, ready)) {
        lock.unlock();
        RewriteOutbox(false);
        lock.lock();
        continue;
      }
    }
    // The wait ended, so an empty queue means stopping; messages still queued at shutdown are
    // delivered first.
    if (queue_.empty()) return;
    Message m = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Deliver(m);
    lock.lock();
  }
}

void OtpDelivery::Deliver(const Message& m) {
  if (hook_.empty()) {
    outboxLines_.push_back(
        {Clock::Now() + ttlSeconds_, Clock::LocalTime() + "\t" + m.phone + "\t" + m.code + "\n"});
    RewriteOutbox(true);
  } else if (hook_.rfind("http://", 0) == 0 || hook_.rfind("https://", 0) == 0)
    Post(hook_, m.phone, m.code);
  else
    RunProgram(hook_, m.phone, m.code);
}

}  // namespace server
