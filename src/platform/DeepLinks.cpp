/*
 * Passes a link between processes over a Unix stream socket and on to handlers inside the app.
 * SendToRunningApp connects, writes the bytes and closes, and that close is what marks the link as
 * whole. On the other side Listener's per-frame Poll accepts connections, gathers bytes through
 * Read and calls Activate, falling back to SetPending when there is no handler. The handlers and
 * the kept link live in one static Hub without a lock, so calls that touch it belong on the main
 * thread.
 */
#include "platform/DeepLinks.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace platform::DeepLinks {
namespace {

// Keeps at most one undelivered link: SetPending overwrites an earlier one. Ids count up from 1,
// so map order is the order of subscription.
struct Hub {
  std::map<int, Handler> handlers;
  std::optional<std::string> pending;
  int nextId = 1;
};

Hub& State() {
  static Hub hub;
  return hub;
}

bool Address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The path and its closing NUL must both fit in sun_path: with 108 bytes, as on Linux, 107
  // characters are the longest accepted.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

std::string SocketPath(const std::string& dataDir) {
  return dataDir + "/corvex.sock";
}

int Subscribe(Handler handler) {
  Hub& h = State();
  const int id = h.nextId++;
  h.handlers[id] = std::move(handler);
  if (h.pending) {
    std::string url = *h.pending;
    h.pending.reset();
    // Posted rather than called here, so the subscriber has its id before its handler runs.
    engine::MainThread::Post([url] { Activate(url); });
  }
  return id;
}

void Unsubscribe(int id) {
  State().handlers.erase(id);
}

bool Activate(const std::string& url) {
  Hub& h = State();
  if (h.handlers.empty()) return false;
  // A handler may unsubscribe itself (or others) while being called.
  std::map<int, Handler> handlers = h.handlers;
  // Iterating over the copy stays valid while the live map changes. The lookup skips a handler
  // that an earlier one has just removed, and a handler added meanwhile is not called.
  for (auto& [id, handler] : handlers)
    if (h.handlers.count(id)) handler(url);
  return true;
}

void SetPending(const std::string& url) {
  State().pending = url;
}

std::optional<std::string> TakePending() {
  std::optional<std::string> url;
  url.swap(State().pending);
  return url;
}

bool SendToRunningApp(const std::string& dataDir, const std::string& url, std::string& error) {
  if (url.size() > kMaxUrl) {
    error = "the link is longer than " + std::to_string(kMaxUrl) + " bytes";
    return false;
  }
  sockaddr_un addr;
  if (!Address(SocketPath(dataDir), addr)) {
    error = "the data folder's path is too long for a socket";
    return false;
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (!sent) error = std::strerror(errno);
  // A send may take only part of the bytes, so the offset moves on by what went out. An empty URL
  // sends nothing, which makes the call a bare test for a listener. MSG_NOSIGNAL turns a closed
  // peer into an error instead of a SIGPIPE.
  for (std::size_t at = 0; sent && at < url.size();) {
    ssize_t n = ::send(fd, url.data() + at, url.size() - at, MSG_NOSIGNAL);
    if (n <= 0) {
      error = std::strerror(errno);
      sent = false;
    } else {
      at += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return sent;
}

Listener::Listener(const std::string& dataDir, std::chrono::milliseconds deadline)
    : path_(SocketPath(dataDir)), deadline_(deadline) {
  sockaddr_un addr;
  if (!Address(path_, addr)) {
    engine::Debug::LogWarning("Deep links are off: the data folder's path is too long");
    return;
  }
  // A file nobody answers on is left from an app that did not stop cleanly.
  std::string ignored;
  if (SendToRunningApp(dataDir, "", ignored)) {
    engine::Debug::LogWarning("Deep links go to another app that uses this data folder");
    return;
  }
  ::unlink(path_.c_str());
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const mode_t old = ::umask(0177);  // the socket file is born 0600
  const bool bound = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old);
  if (!bound || ::listen(fd_, 8) != 0) {
    engine::Debug::LogWarning(std::string("Deep links are off: ") + std::strerror(errno));
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return;
  }
  pumpId_ = engine::MainThread::AddPump([this] { Poll(); });
}

Listener::~Listener() {
  for (const Sender& sender : senders_) ::close(sender.fd);
  // Without an open socket no pump was registered, and the file at path_ may belong to another
  // app, so neither is touched.
  if (fd_ < 0) return;
  engine::MainThread::RemovePump(pumpId_);
  ::close(fd_);
  ::unlink(path_.c_str());
}

void Listener::Poll() {
  const auto now = std::chrono::steady_clock::now();
  while (senders_.size() < kMaxSenders) {
    int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) break;
    senders_.push_back({client, {}, now + deadline_});
  }
  // Senders whose link is complete, over the cap or late come off the list; the rest wait for
  // later frames, so a sender that trickles its bytes never holds a frame up.
  for (auto it = senders_.begin(); it != senders_.end();) {
    const Progress progress = Read(*it);
    // Progress is judged together with time, so a link whose end is read in the very frame its
    // deadline passes is still delivered.
    if (progress == Progress::Waiting && now < it->deadline) {
      ++it;
      continue;
    }
    ::close(it->fd);
    if (progress == Progress::TooLong)
      engine::Debug::LogWarning("A deep link longer than " + std::to_string(kMaxUrl) +
                                " bytes was refused");
    else if (progress == Progress::Waiting)
      engine::Debug::LogWarning("A deep link that did not arrive whole in time was dropped");
    else if (!it->url.empty() && !Activate(it->url))
      SetPending(it->url);  // the checkout takes it when it listens again
    it = senders_.erase(it);
  }
}

Listener::Progress Listener::Read(Sender& sender) {
  char buf[512];
  for (;;) {
    ssize_t n = ::recv(sender.fd, buf, sizeof buf, 0);
    if (n == 0) return Progress::Complete;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? Progress::Waiting : Progress::Complete;
    }
    sender.url.append(buf, static_cast<std::size_t>(n));
    // Checked after each chunk of up to 512 bytes, so the text held stays within 2048 + 512 = 2560
    // bytes; a link of exactly 2048 is still accepted.
    if (sender.url.size() > kMaxUrl) return Progress::TooLong;
  }
}

}  // namespace platform::DeepLinks
