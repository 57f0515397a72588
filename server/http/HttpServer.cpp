#include "HttpServer.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/write.hpp>
#include <cctype>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "RequestDecoding.h"
#include "server/base/LogLimit.h"
#include "server/base/Metrics.h"
#include "server/storage/RequestDeadline.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr size_t kReadChunk = 16 * 1024;
// The most a refused request's rest is read and dropped, and for how long.
constexpr size_t kMaxDrained = 256 * 1024;
constexpr auto kDrainTime = 1s;
constexpr size_t kMaxRequestIdBytes = 64;

// A request id a balancer sent is taken when it is short and plain, so that it cannot break a
// log line.
bool PlainId(std::string_view id) {
  return !id.empty() && id.size() <= kMaxRequestIdBytes &&
         std::all_of(id.begin(), id.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
                  c == ':';
         });
}

// A few I/O threads per core the server may run on: the reads they answer wait briefly on the
// database, and more threads than that only queue behind one another for the cores, which
// shows as a long tail of slow answers.
int IoThreads(int perCore) {
  cpu_set_t set;
  int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return std::clamp(perCore * cores, 2, 4 * perCore);
}

// Every open connection holds a descriptor: take what the system allows, and keep the cap below
// it so that the database and the accept loop still get theirs.
int FitToDescriptorLimit(int maxConnections) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return maxConnections;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  constexpr rlim_t kReserve = 128;
  if (limit.rlim_cur == RLIM_INFINITY ||
      limit.rlim_cur > static_cast<rlim_t>(maxConnections) + kReserve)
    return maxConnections;
  return std::max(1, static_cast<int>(limit.rlim_cur) - static_cast<int>(kReserve));
}

}  // namespace

// One connection. Everything it does runs on its own strand: reads, writes, the watchdog and the
// answers handed back by the workers. Bytes are read into one buffer and parsed there, so a
// request that arrives whole costs one read and no further hand-off.
class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
 public:
  using Strand = asio::strand<asio::io_context::executor_type>;
  using Socket = asio::basic_stream_socket<tcp, Strand>;

  Connection(HttpServer& server, Socket socket, std::string address)
      : server_(server),
        socket_(std::move(socket)),
        watchdog_(socket_.get_executor()),
        buffer_(kMaxHeaderBytes + Api::kMaxBody + kReadChunk),
        address_(std::move(address)),
        fromProxy_(server_.limits_.trustedProxies.Trusts(address_)) {}
  ~Connection() { server_.Release(*this); }

  void Start() {
    if (admitted_)
      WaitForRequest();
    else
      Refuse(Api::Refusal(503));  // counted by its cap in Admit
  }

 private:
  // Between requests the connection may stay idle for the idle timeout; once a request's first
  // byte is in, the whole request must arrive within the request timeout.
  void WaitForRequest() {
    if (buffer_.size() > 0) return StartRequest();
    Within(server_.limits_.idleTimeout);
    socket_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](beast::error_code ec, size_t n) {
                              if (ec) return self->Close();
                              self->buffer_.commit(n);
                              self->StartRequest();
                            });
  }

  void StartRequest() {
    requestId_ = server_.NextRequestId();
    parser_.emplace();
    LimitParser(*parser_);
    parser_->eager(true);
    Within(server_.limits_.requestTimeout);
    Parse();
  }

  // Parses what the buffer holds, and reads on until the request is complete.
  void Parse() {
    while (!parser_->is_done()) {
      beast::error_code ec;
      size_t used = buffer_.size() == 0 ? 0 : parser_->put(buffer_.data(), ec);
      buffer_.consume(used);
      if (ec == http::error::need_more || (!ec && used == 0)) return ReadMore();
      if (ec) return RefuseUnparsed(RefusalFor(ec));
    }
    OnRequest();
  }

  void ReadMore() {
    // A request that did not arrive whole at once is half-sent from now until it has; one that
    // does costs no bookkeeping.
    if (!markedHalfSent_) server_.MarkHalfSent(*this, true);
    markedHalfSent_ = true;
    // Clients that wait for a go-ahead before sending a body get it at once.
    if (!goAheadSent_ && parser_->is_header_done() &&
        beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      goAheadSent_ = true;
      goAhead_.emplace(http::status::continue_, parser_->get().version());
      http::async_write(socket_, *goAhead_,
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                          if (ec) return self->Close();
                          self->ReadMore();
                        });
      return;
    }
    const size_t room = buffer_.max_size() - buffer_.size();
    if (room == 0) return RefuseUnparsed(RefusalFor(http::error::buffer_overflow));
    socket_.async_read_some(buffer_.prepare(std::min(room, kReadChunk)),
                            [self = shared_from_this()](beast::error_code ec, size_t n) {
                              // A client that went away or stalled mid-request is just closed.
                              if (ec) return self->Close();
                              self->buffer_.commit(n);
                              self->Parse();
                            });
  }

  void OnRequest() {
    if (markedHalfSent_) server_.MarkHalfSent(*this, false);
    markedHalfSent_ = false;
    raw_ = parser_->release();
    parser_.reset();
    goAheadSent_ = false;
    {
      std::lock_guard<std::mutex> lock(server_.countMutex_);
      ++server_.inFlight_;
    }
    counted_ = true;
    auto request = std::make_shared<ApiRequest>();
    int refused = DecodeRequest(raw_, address_, fromProxy_, *request);
    if (refused) return Refuse(Api::Refusal(refused));
    if (fromProxy_ && PlainId(request->header("X-Request-Id")))
      requestId_ = request->header("X-Request-Id");
    request->requestId = requestId_;
    if (ClientWentAway()) {
      LogLimit::Shared().Write("gone " + requestId_,
                               "the client went before its request was answered; not run",
                               {{"request_id", requestId_}, {"client", address_}});
      return Close();
    }
    // From here until its answer is handed back the request is the handler's: the watchdog
    // leaves the connection open, so that no answer of a write that went through is thrown
    // away. The handler's database work is held to the deadline instead, and rolled back when
    // it runs out.
    handling_ = true;
    const auto deadline = Clock::now() + server_.limits_.requestTimeout;
    // Quick requests are answered here, saving two thread hand-offs; the rest (password hashing,
    // calls to other services) go to the workers so that they never hold up the connections.
    auto clientGone = [self = shared_from_this()] { return self->ClientWentAway(); };
    if (server_.quick_(*request)) {
      RequestDeadline::Scope scope(deadline, clientGone);
      return Answer(server_.handler_(*request));
    }
    asio::post(server_.workers_, [self = shared_from_this(), request, deadline, clientGone] {
      ApiReply reply = [&] {
        RequestDeadline::Scope scope(deadline, clientGone);
        return self->server_.handler_(*request);
      }();
      asio::post(self->socket_.get_executor(),
                 [self, reply = std::move(reply)]() mutable { self->Answer(std::move(reply)); });
    });
  }

  // True when the client closed its side of the connection behind a request that it sent (a
  // balancer that gave up on this server while the request waited to be read or worked on,
  // say): running or committing the request then would make a write its client was told had
  // failed. Bytes still to read (a pipelined request) mean the client is there. Safe from the
  // worker while the request is with the handler, since nothing reads the connection then.
  bool ClientWentAway() {
    if (buffer_.size() > 0) return false;
    char next;
    return ::recv(socket_.native_handle(), &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  }

  // A request that does not parse or is over a limit is answered and the connection closed.
  void RefuseUnparsed(int status) {
    Metrics::Shared().Count("corvex_http_refusals_total",
                            Metrics::Label("cause", "status " + std::to_string(status)));
    Refuse(Api::Refusal(status));
  }

  // Sends the handler's answer; the connection then waits for the client's next request unless
  // either side asked to close it.
  void Answer(ApiReply reply) {
    Prepare(std::move(reply), raw_.keep_alive());
    http::async_write(socket_, response_,
                      [self = shared_from_this()](beast::error_code ec, size_t) {
                        self->Answered();
                        if (ec || !self->response_.keep_alive()) return self->Close();
                        self->raw_ = {};
                        self->requestId_.clear();
                        self->WaitForRequest();
                      });
  }

  // Sends a refusal and closes the connection, reading and dropping what the client still sends
  // meanwhile.
  void Refuse(ApiReply reply) {
    Prepare(std::move(reply), false);
    http::async_write(socket_, response_,
                      [self = shared_from_this()](beast::error_code ec, size_t) {
                        self->Answered();
                        if (ec) return self->Close();
                        self->Linger();
                      });
  }

  // Makes `reply` the response to send, with its answer to keep the connection open or not; the
  // sending must end within the request timeout.
  void Prepare(ApiReply reply, bool keepAlive) {
    handling_ = false;
    response_ = {};
    response_.result(static_cast<unsigned>(reply.status));
    response_.version(raw_.version() ? raw_.version() : 11);
    if (reply.retryAfterSeconds > 0)
      response_.set(http::field::retry_after, std::to_string(reply.retryAfterSeconds));
    if (!reply.etag.empty()) response_.set(http::field::etag, reply.etag);
    if (!reply.body.empty())
      response_.set(http::field::content_type,
                    reply.contentType.empty() ? "application/json" : reply.contentType);
    response_.body() = std::move(reply.body);
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    if (!requestId_.empty()) response_.set("X-Request-Id", requestId_);
    response_.keep_alive(keepAlive && !server_.stopping_);
    response_.prepare_payload();
    Within(server_.limits_.requestTimeout);
  }

  void Answered() {
    if (!counted_) return;
    counted_ = false;
    std::lock_guard<std::mutex> lock(server_.countMutex_);
    --server_.inFlight_;
  }

  // After a refusal the rest of the request is read and dropped for a moment, so that the client
  // sees the answer rather than a reset connection.
  void Linger() {
    requestId_.clear();
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    Within(kDrainTime);
    Drain();
  }

  void Drain() {
    buffer_.consume(buffer_.size());
    socket_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](beast::error_code ec, size_t n) {
                              self->drained_ += n;
                              if (ec || self->drained_ > kMaxDrained) return self->Close();
                              self->Drain();
                            });
  }

  // The step under way must end within `timeout`, or the connection is closed. The watchdog is
  // one timer that is moved only when the new deadline is earlier than the one it waits for, so
  // a busy connection does not touch it for every request; when it fires early it waits on.
  void Within(std::chrono::milliseconds timeout) {
    deadline_ = Clock::now() + timeout;
    if (watching_ && deadline_ >= watchdog_.expiry()) return;
    Watch();
  }

  void Watch() {
    watching_ = true;
    watchdog_.expires_at(deadline_);
    // A weak hold: the watchdog alone does not keep a finished connection open.
    watchdog_.async_wait([weak = weak_from_this(), round = ++watchRound_](beast::error_code ec) {
      auto self = weak.lock();
      if (!self || ec || round != self->watchRound_) return;
      self->watching_ = false;
      // A request with its handler is answered whatever the time; its answer re-arms the watch.
      if (self->closed_ || self->handling_) return;
      if (Clock::now() >= self->deadline_) return self->CloseLate();
      self->Watch();
    });
  }

  friend class HttpServer;

  // A close by the watchdog while a request is under way (arriving, or its answer not taken) is
  // logged under the request's id; an idle keep-alive connection just goes.
  void CloseLate() {
    if (!requestId_.empty())
      LogLimit::Shared().Write("watchdog " + requestId_,
                               std::string("connection closed by the watchdog (") +
                                   (parser_ ? "the request did not arrive in time"
                                            : "the answer was not taken in time") +
                                   ")",
                               {{"request_id", requestId_}, {"client", address_}});
    Close();
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    watchdog_.cancel();
  }

  using Clock = std::chrono::steady_clock;

  HttpServer& server_;
  Socket socket_;
  asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Strand> watchdog_;
  Clock::time_point deadline_;
  bool watching_ = false;
  unsigned watchRound_ = 0;
  bool closed_ = false;
  bool handling_ = false;  // the request is with the handler
  std::string requestId_;  // of the request under way; empty between requests
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  bool goAheadSent_ = false;
  RawRequest raw_;
  std::optional<http::response<http::empty_body>> goAhead_;
  http::response<http::string_body> response_;
  std::string address_;
  const bool fromProxy_;         // the peer is a trusted proxy
  bool admitted_ = false;        // counted in the server's totals; guarded by countMutex_
  uint64_t halfSentKey_ = 0;     // its entry in halfSent_, 0 for none; guarded by countMutex_
  bool markedHalfSent_ = false;  // the request under way is marked half-sent
  bool counted_ = false;
  size_t drained_ = 0;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, Quick quick)
    : limits_(limits),
      handler_(std::move(handler)),
      quick_(std::move(quick)),
      ioThreads_(IoThreads(limits.ioThreadsPerCore)),
      io_(ioThreads_),
      acceptor_(io_),
      workers_(static_cast<size_t>(std::max(1, limits.workers))) {
  limits_.maxConnections = FitToDescriptorLimit(limits_.maxConnections);
}

HttpServer::~HttpServer() {
  workers_.stop();
  workers_.join();
}

int HttpServer::Bind(const std::string& host, int port, std::string& why) {
  beast::error_code ec;
  tcp::resolver resolver(io_);
  auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
  if (ec || found.empty()) {
    why = ec ? ec.message() : "no such address";
    return -1;
  }
  tcp::endpoint endpoint = found.begin()->endpoint();
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    why = ec.message();
    beast::error_code ignored;
    acceptor_.close(ignored);
    return -1;
  }
  return acceptor_.local_endpoint().port();
}

void HttpServer::Run() {
  Accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < ioThreads_; ++i) threads.emplace_back([this] { io_.run(); });
  io_.run();
  for (std::thread& t : threads) t.join();
  workers_.join();
}

void HttpServer::Accept() {
  acceptor_.async_accept(asio::make_strand(io_.get_executor()), [this](beast::error_code ec,
                                                                       Connection::Socket socket) {
    if (stopping_ || ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors or a connection that went away before it was taken: try again soon.
      auto pause = std::make_shared<asio::steady_timer>(io_, 50ms);
      pause->async_wait([this, pause](beast::error_code) {
        if (!stopping_) Accept();
      });
      return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    tcp::endpoint peer = socket.remote_endpoint(ec);
    std::string address = ec ? std::string() : peer.address().to_string();
    auto connection = std::make_shared<Connection>(*this, std::move(socket), std::move(address));
    Admit(*connection);
    connection->Start();
    Accept();
  });
}

void HttpServer::Admit(Connection& c) {
  std::shared_ptr<Connection> evicted;  // released after the lock below
  std::lock_guard<std::mutex> lock(countMutex_);
  const std::string& address = c.address_;
  auto found = openByAddress_.find(address);
  const int fromAddress = found == openByAddress_.end() ? 0 : found->second;
  Metrics& m = Metrics::Shared();
  if (fromAddress >= limits_.maxConnectionsPerAddress && !c.fromProxy_)
    return m.Count("corvex_http_refusals_total", Metrics::Label("cause", "address cap"));
  if (open_ >= limits_.maxConnections && !EvictFor(fromAddress, evicted))
    return m.Count("corvex_http_refusals_total", Metrics::Label("cause", "connection cap"));
  m.Add("corvex_http_connections_open", 1);
  ++open_;
  ++openByAddress_[address];
  c.admitted_ = true;
}

bool HttpServer::EvictFor(int newcomersCount, std::shared_ptr<Connection>& evicted) {
  for (auto it = halfSent_.begin(); it != halfSent_.end(); ++it) {
    Connection& victim = *it->second;
    if (openByAddress_[victim.address_] <= newcomersCount) continue;
    victim.halfSentKey_ = 0;
    victim.admitted_ = false;
    Metrics::Shared().Count("corvex_http_refusals_total",
                            Metrics::Label("cause", "evicted half-sent request"));
    Uncount(victim.address_);
    // A victim whose last hold went is closing already; otherwise it is closed on its strand.
    if ((evicted = victim.weak_from_this().lock()))
      asio::post(evicted->socket_.get_executor(), [held = evicted] { held->Close(); });
    halfSent_.erase(it);
    return true;
  }
  return false;
}

void HttpServer::MarkHalfSent(Connection& c, bool halfSent) {
  std::lock_guard<std::mutex> lock(countMutex_);
  if (!c.admitted_) return;
  if (c.halfSentKey_ != 0) halfSent_.erase(c.halfSentKey_);
  c.halfSentKey_ = halfSent ? ++nextHalfSent_ : 0;
  if (halfSent) halfSent_.emplace(c.halfSentKey_, &c);
}

void HttpServer::Release(Connection& c) {
  std::lock_guard<std::mutex> lock(countMutex_);
  if (c.halfSentKey_ != 0) halfSent_.erase(c.halfSentKey_);
  if (c.admitted_) Uncount(c.address_);
}

std::string HttpServer::NextRequestId() {
  // A prefix drawn at start keeps ids of several instances (and restarts) apart.
  static const std::string prefix = [] {
    std::random_device rd;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", rd());
    return std::string(buf);
  }();
  return prefix + "-" + std::to_string(++requestCounter_);
}

void HttpServer::Uncount(const std::string& address) {
  --open_;
  Metrics::Shared().Add("corvex_http_connections_open", -1);
  auto it = openByAddress_.find(address);
  if (it != openByAddress_.end() && --it->second == 0) openByAddress_.erase(it);
}

void HttpServer::Stop() {
  asio::post(io_, [this] {
    if (stopping_.exchange(true)) return;
    beast::error_code ignored;
    acceptor_.close(ignored);
    FinishStop(std::chrono::steady_clock::now() + limits_.shutdownGrace);
  });
}

void HttpServer::FinishStop(std::chrono::steady_clock::time_point deadline) {
  bool idle = false;
  {
    std::lock_guard<std::mutex> lock(countMutex_);
    idle = inFlight_ == 0;
  }
  if (idle || std::chrono::steady_clock::now() >= deadline) {
    io_.stop();
    return;
  }
  auto wait = std::make_shared<asio::steady_timer>(io_, 10ms);
  wait->async_wait([this, wait, deadline](beast::error_code) { FinishStop(deadline); });
}

}  // namespace server
