/*
 * Queues one-time codes and delivers them one at a time on a single worker thread. Send appends
 * under the mutex and wakes Run, which takes a message out and lets Deliver choose between the
 * outbox file, an HTTP POST and a child program. A delivery that fails is reported on stderr and
 * not tried again. The destructor sets the stop flag and joins the thread.
 */
#include "OtpDelivery.h"

#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Clock.h"

extern char** environ;

namespace server {
namespace {

void AppendOutbox(const std::string& path, const std::string& line) {
  // 0600: the outbox holds live codes.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "corvex-server: cannot open the outbox %s\n", path.c_str());
    return;
  }
  if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::fprintf(stderr, "corvex-server: cannot write the outbox %s\n", path.c_str());
  ::close(fd);
}

void Post(const std::string& url, const std::string& phone, const std::string& code) {
  size_t slash = url.find('/', url.find("://") + 3);
  httplib::Client client(url.substr(0, slash));
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  nlohmann::json body = {{"phone", phone}, {"code", code}};
  auto res = client.Post(slash == std::string::npos ? "/" : url.substr(slash), body.dump(),
                         "application/json");
  if (!res || res->status / 100 != 2)
    std::fprintf(stderr, "corvex-server: the one-time-code hook URL did not accept a code\n");
}

void RunProgram(const std::string& program, const std::string& phone, const std::string& code) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("CORVEX_OTP_PHONE=" + phone);
  env.push_back("CORVEX_OTP_CODE=" + code);
  std::vector<char*> envp;
  // These pointers refer to the strings in env, so they are taken only once env has stopped
  // growing.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
    std::fprintf(stderr, "corvex-server: cannot start the one-time-code hook %s\n",
                 program.c_str());
    return;
  }
  int status = 0;
  // Reaps the child and holds back the next delivery until it exits.
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "corvex-server: the one-time-code hook %s failed\n", program.c_str());
}

}  // namespace

// The thread may enter Run before this constructor returns, so worker_ must stay the last member
// declared: the mutex, queue and flag then already exist.
OtpDelivery::OtpDelivery(std::string hook, std::string outbox)
    : hook_(std::move(hook)), outbox_(std::move(outbox)), worker_([this] { Run(); }) {}

OtpDelivery::~OtpDelivery() {
  {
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
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // An empty queue here means stopping_ is set; codes still queued at shutdown are delivered
    // first.
    if (queue_.empty()) return;
    Message m = std::move(queue_.front());
    queue_.pop_front();
    // Send needs this mutex, so it is not held during a delivery.
    lock.unlock();
    Deliver(m);
    lock.lock();
  }
}

void OtpDelivery::Deliver(const Message& m) const {
  if (hook_.empty())
    AppendOutbox(outbox_, Clock::LocalTime() + "\t" + m.phone + "\t" + m.code + "\n");
  else if (hook_.rfind("http://", 0) == 0 || hook_.rfind("https://", 0) == 0)
    Post(hook_, m.phone, m.code);
  else
    RunProgram(hook_, m.phone, m.code);
}

}  // namespace server
