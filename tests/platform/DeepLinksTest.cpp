// Deep links handed to the running app over its data folder's socket, from senders that take
// their time, stall or send too much.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/DeepLinks.h"
#include "support/TempDir.h"

namespace DeepLinks = platform::DeepLinks;
using namespace std::chrono_literals;

namespace {

// The caller owns the returned descriptor and closes it. Connecting does not wait for the app to
// accept: the kernel queues the connection on the listening socket, so this works before the next
// frame has run.
int Connect(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copying at most one byte less than the array keeps the last zero of the cleared address as the
  // terminator.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

// True when the app closed the connection (a read sees its end).
bool ClosedByApp(int fd) {
  char c;
  // Only 0 means the end of the connection. An open one with nothing to read gives -1, and
  // MSG_DONTWAIT keeps the test from blocking on it.
  return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

TEST(DeepLinks, SendersThatTakeTheirTimeNeverHoldAFrame) {
  const std::string link = "vantuapp://payment-success?order_id=7";
  struct Case {
    const char* what;
    std::vector<std::string> pieces;  // sent one per frame
    bool closes;                      // the sender ends its link
    std::chrono::milliseconds pause;  // between the last piece and the next frame
    std::vector<std::string> delivered;
    const char* log;
  };
  const Case cases[] = {
      {"a link in pieces over several frames",
       {link.substr(0, 12), link.substr(12, 10), link.substr(22)},
       true,
       0ms,
       {link},
       ""},
      {"a sender that stalls past its deadline",
       {link.substr(0, 12)},
       false,
       300ms,
       {},
       "A deep link that did not arrive whole in time was dropped"},
      {"more than a link's size",
       {std::string(DeepLinks::kMaxUrl, 'x'), "yy"},
       false,
       0ms,
       {},
       "A deep link longer than 2048 bytes was refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    engine::LogCapture logs;
    testing_support::TempDir data;
    // The deadline of 200 ms lies below the 300 ms pause of the stalling case, so that sender is
    // overdue by the next frame.
    DeepLinks::Listener listener(data.path().string(), 200ms);
    ASSERT_TRUE(listener.listening());
    std::vector<std::string> got;
    // The callback holds a reference to this iteration's list, so it is unsubscribed at the end of
    // the loop body, before the list goes away.
    const int id = DeepLinks::Subscribe([&](const std::string& url) { got.push_back(url); });
    const int fd = Connect(DeepLinks::SocketPath(data.path().string()));
    for (const std::string& piece : c.pieces) {
      // MSG_NOSIGNAL turns a write to a closed connection into a failed send instead of a SIGPIPE
      // that would end the test program.
      ASSERT_EQ(::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(piece.size()));
      rt.Step(1.0 / 60);
      EXPECT_TRUE(got.empty()) << "a link taken before its sender ended it";
    }
    // Ends only the sending side. This is what marks the link as complete, while the descriptor
    // itself stays open until the close below.
    if (c.closes) ::shutdown(fd, SHUT_WR);
    std::this_thread::sleep_for(c.pause);
    rt.Step(1.0 / 60);
    EXPECT_EQ(got, c.delivered);
    if (*c.log) {
      EXPECT_TRUE(logs.ContainsSubstring(c.log));
      EXPECT_TRUE(ClosedByApp(fd));
    }
    ::close(fd);
    DeepLinks::Unsubscribe(id);
  }
}

}  // namespace
