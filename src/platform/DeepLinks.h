#pragma once
// Deep links: a "vantuapp://..." URL the desktop hands to `corvex --deep-link URL` reaches the
// running app through a Unix socket in its data folder (mode 0600, one URL per connection, at
// most kMaxUrl bytes), and is raised on the main thread as an activation event. A link that
// arrives while nothing listens is kept and handed to the next subscriber.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::DeepLinks {

inline constexpr std::size_t kMaxUrl = 2048;

using Handler = std::function<void(const std::string& url)>;

/// The socket's path in a data folder.
std::string SocketPath(const std::string& dataDir);
/// Adds a handler of activations; a kept link is delivered to it in the next frame.
int Subscribe(Handler handler);
/// Removes a handler; unknown ids are ignored.
void Unsubscribe(int id);
/// Raises an activation now: every handler gets the URL; false when there was none.
bool Activate(const std::string& url);
/// Keeps a URL for the next subscriber (a link the app was started with).
void SetPending(const std::string& url);
/// The kept URL, which is then no longer kept; nothing when none is.
std::optional<std::string> TakePending();
/// Sends the URL to the app listening in dataDir; false (with the reason) when none answers.
bool SendToRunningApp(const std::string& dataDir, const std::string& url, std::string& error);

/// Listens on a data folder's socket while it lives, polled once per frame by the runtime that
/// is live when it is made, never waiting for a sender: a link is taken in the frame its sender
/// closes the connection, and one not whole within `deadline` of its connection (or over
/// kMaxUrl bytes) is dropped and logged. Takes over a socket file that nothing answers on.
class Listener {
 public:
  explicit Listener(const std::string& dataDir,
                    std::chrono::milliseconds deadline = std::chrono::seconds(2));
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  /// Whether the socket is open (false with a logged warning when it could not be).
  bool listening() const { return fd_ >= 0; }

 private:
  static constexpr std::size_t kMaxSenders = 8;  // connections read at once; more wait to be taken
  struct Sender {
    int fd;
    std::string url;  // as far as it came
    std::chrono::steady_clock::time_point deadline;
  };
  enum class Progress { Waiting, Complete, TooLong };
  void Poll();
  /// Takes what the sender has sent so far.
  static Progress Read(Sender& sender);
  std::string path_;
  std::chrono::milliseconds deadline_;
  std::vector<Sender> senders_;
  int fd_ = -1;
  int pumpId_ = 0;
};

}  // namespace platform::DeepLinks
