#pragma once
// The HTTP/1.1 server of corvex-server, on Boost.Beast and Boost.Asio. I/O threads own every
// connection and never wait for a client; quick requests are answered on them, the others by a
// pool of worker threads. A slow or idle client therefore costs a little memory, never a thread,
// and every connection is served in turn however many there are.

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Api.h"
#include "TrustedProxies.h"

namespace server {

struct HttpLimits {
  /// The whole of a request, from its first byte to its last, must arrive within this time; its
  /// database work must end within it from its last byte (or is rolled back and answered 503),
  /// and its answer must be taken by the client within it.
  std::chrono::milliseconds requestTimeout{10000};
  /// A keep-alive connection that sends nothing for this long is closed.
  std::chrono::milliseconds idleTimeout{5000};
  /// Connections open at once, in total and from one client address; one more is answered 503
  /// and closed at once, except that when the total is full a newcomer takes the place of the
  /// oldest half-sent request of an address holding more connections than the newcomer's does.
  int maxConnections = 4096;
  int maxConnectionsPerAddress = 512;
  /// Peers whose X-Forwarded-For names the client; they are held to the total cap only, since
  /// every client behind them shares their address.
  TrustedProxies trustedProxies;
  /// Threads that answer the requests that are not quick (writes waiting for their commit,
  /// password hashing, calls to other services); quick ones are answered on the I/O threads.
  int workers = 16;
  /// I/O threads per core the server may run on (at most four cores' worth): more where a quick
  /// answer waits for a round trip to a database server.
  int ioThreadsPerCore = 2;
  /// After Stop(), how long the requests in flight have to be answered before the server stops
  /// anyway.
  std::chrono::milliseconds shutdownGrace{5000};
};

class HttpServer {
 public:
  using Handler = std::function<ApiReply(const ApiRequest&)>;
  using Quick = std::function<bool(const ApiRequest&)>;

  /// `handler` answers every decoded request and must not throw; it runs on an I/O thread for the
  /// requests `quick` accepts and on a worker thread for the rest.
  HttpServer(HttpLimits limits, Handler handler, Quick quick);
  ~HttpServer();

  /// Binds and listens on host:port (0 takes a free port); returns the port, or -1 with the
  /// system's reason in `why`.
  int Bind(const std::string& host, int port, std::string& why);
  /// Serves on the bound address until Stop().
  void Run();
  /// Stops accepting, lets the requests in flight be answered (for at most the shutdown grace)
  /// and makes Run() return; safe from any thread, also before Run().
  void Stop();

 private:
  class Connection;
  friend class Connection;

  void Accept();
  /// Counts a new connection in (sets its admitted flag) unless it is over the per-address cap
  /// for a peer that is not a trusted proxy, or over the total cap with no half-sent request to
  /// close for it.
  void Admit(Connection& c);
  /// With countMutex_ held: closes and counts out the oldest half-sent request of an address
  /// holding more than `newcomersCount` connections; false when there is none. The victim is
  /// held in `victim` so that the caller lets it go after countMutex_ is released: its last
  /// release counts it out under that mutex.
  bool EvictFor(int newcomersCount, std::shared_ptr<Connection>& victim);
  /// Marks an admitted connection as holding a half-sent request (one whose first byte is in
  /// and whose end is not) or as holding none.
  void MarkHalfSent(Connection& c, bool halfSent);
  /// Counts a connection out as it goes.
  void Release(Connection& c);
  void Uncount(const std::string& address);  // with countMutex_ held
  /// An id for one request, unique in this process and likely across instances.
  std::string NextRequestId();
  std::atomic<uint64_t> requestCounter_{0};
  void FinishStop(std::chrono::steady_clock::time_point deadline);

  HttpLimits limits_;
  Handler handler_;
  Quick quick_;
  int ioThreads_;

  // Declared before the I/O context: connections it still holds release their count into these
  // when it is destroyed.
  std::mutex countMutex_;
  int open_ = 0;
  std::map<std::string, int> openByAddress_;
  int inFlight_ = 0;  // requests received and not yet answered; guarded by countMutex_
  std::map<uint64_t, Connection*> halfSent_;  // oldest first; guarded by countMutex_
  uint64_t nextHalfSent_ = 0;

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::thread_pool workers_;
  std::atomic<bool> stopping_{false};
};

}  // namespace server
