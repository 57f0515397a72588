// What the server answers to hostile and broken requests: bodies and headers over the limits,
// slow and idle clients, too many connections, password and code guessing, numbers out of range,
// sessions past their lifetime. Every server here listens on loopback only.

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "RawConnection.h"

using namespace server_tests;
using testing_support::LocalServer;
using namespace std::chrono_literals;

namespace {

// Sends hand-built bytes at chosen moments to a live server and checks the status that comes back
// or that the connection is closed. The helpers build bodies and header lines, RawConnection sends
// them as they are and from a chosen loopback address, and ApiClient sets up accounts and makes
// the ordinary calls. Each test starts its own server, several with lowered limits, so counts and
// locks do not carry over from one test to another. Within a test the steps share that server, and
// in the guessing, reset code and session tests a step depends on the failures or the time left by
// those before it.
std::string Compressed(const std::string& text, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // The buffer was sized by deflateBound for the worst case, which is why a single deflate call
  // can finish. Without this cut the unused zero bytes would be sent as part of the body.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}
// A window of 15 bits is zlib's largest, and adding 16 makes deflate write a gzip header and
// trailer instead of the zlib ones.
std::string Gzip(const std::string& text) {
  return Compressed(text, 15 + 16);
}

// The password is fixed so that the same body can register an account and later log in to it.
std::string Registration(const std::string& name) {
  return json{{"username", name}, {"password", "secret1"}}.dump();
}

// Chunk sizes in a chunked body are written in hexadecimal without a prefix: 42 becomes "2a". A
// 64-bit size needs at most 16 digits and the terminator, which fits the 20 bytes.
std::string Hex(size_t n) {
  char text[20];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

// The length is only declared and need not match what is sent along with it, which lets a test
// announce a body and then hold it back, drip it or flood past it.
std::string Sized(const std::string& headers, size_t length) {
  return headers + "Content-Length: " + std::to_string(length) + "\r\n";
}

TEST(HostileInput, OversizedRequestsAreRefusedWithoutReadingThemWhole) {
  LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  const std::string json = "Content-Type: application/json\r\n";
  const std::string block(64 * 1024, 'x');
  // The size line is hexadecimal, and 0x10000 is 65536, the length of block; the two must change
  // together. No closing chunk of size 0 is ever sent, so the server has to refuse on what has
  // arrived so far.
  const std::string chunk = "10000\r\n" + block + "\r\n";  // one chunk of 64 KiB
  // About 60 KiB of gzip that inflates to 60 MiB.
  const std::string bomb = Gzip("{\"username\":\"" + std::string(60 << 20, ' '));
  // The counterpart to the refused gzip bodies: its 201 shows that they are not turned away merely
  // for being compressed.
  const std::string small = Gzip(Registration("09120000001"));
  const size_t MiB = 1 << 20;
  struct Case {
    const char* what;
    std::string head;  // sent first
    std::string more;  // then sent again and again, up to `total` bytes
    // Zero means that head is the whole request and nothing is flooded after it.
    size_t total;
    int status;
  } cases[] = {
      {"a declared body of 64 MiB",
       RawRequest("POST", "/v1/accounts/register", Sized(json, 64 * MiB), ""), block, 64 * MiB,
       413},
      {"a chunked body of 64 MiB",
       RawRequest("POST", "/v1/accounts/register", json + "Transfer-Encoding: chunked\r\n", ""),
       chunk, 64 * MiB, 413},
      {"a gzip body that inflates to 60 MiB",
       RawRequest("POST", "/v1/accounts/register",
                  Sized(json + "Content-Encoding: gzip\r\n", bomb.size()), bomb),
       "", 0, 413},
      {"50 MiB of header lines", "POST /v1/accounts/register HTTP/1.1\r\nHost: 127.0.0.1\r\n",
       "X-Filler: " + std::string(1000, 'a') + "\r\n", 50 * MiB, 431},
      {"one header line of 16 MiB", "GET /v1/health HTTP/1.1\r\nX-Long: ", block, 16 * MiB, 431},
      {"a body in an unknown encoding",
       RawRequest("POST", "/v1/accounts/register", Sized(json + "Content-Encoding: br\r\n", 4),
                  "abcd"),
       "", 0, 415},
      {"a gzip body that is not gzip",
       RawRequest("POST", "/v1/accounts/register", Sized(json + "Content-Encoding: gzip\r\n", 4),
                  "abcd"),
       "", 0, 400},
      {"a request line that is not HTTP", "HELLO THERE\r\n\r\n", "", 0, 400},
      {"a small gzip body is read as usual",
       RawRequest("POST", "/v1/accounts/register",
                  Sized(json + "Content-Encoding: gzip\r\n", small.size()), small),
       "", 0, 201},
  };
  // The cases run one after another against the same server, each on a connection of its own, so
  // one that brought the server down would also fail those after it.
  for (const Case& c : cases) {
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.connected()) << c.what;
    raw.Send(c.head);
    size_t sent = c.total ? raw.Flood(c.more, c.total) : 0;
    EXPECT_EQ(raw.Status(), c.status) << c.what;
    if (c.total) {
      // Socket buffers can take in bytes that the server never reads, so the test asks only for
      // less than the total and not for a small amount.
      EXPECT_LT(sent, c.total) << c.what << ": the server read all of it";
    }
  }
  // After all the refusals the same server must still answer an ordinary request.
  ApiClient api(server);
  EXPECT_EQ(api.Call("GET", "/v1/health", "", "", false).status, 200);
}

// Short deadlines, so that the slow clients below are cut off quickly.
constexpr const char* kShortDeadlines =
    "server_request_timeout_seconds = 2\n"
    "server_idle_timeout_seconds = 1\n"
    "server_max_connections_per_address = 20\n";

TEST(HostileInput, SlowAndIdleClientsAreCutOffWhileOthersAreServed) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) + kShortDeadlines);
  ASSERT_TRUE(server.started());
  using Behaviour = std::function<void(RawConnection&)>;
  // Returns a behaviour that owns a copy of the bytes, so it stays valid after this call. At 300
  // ms a byte only about 7 bytes go out before the 2 s request deadline, and a 47-byte body would
  // take some 14 s. A failed Send means the connection is gone, which ends the dripping early.
  auto drip = [](std::string bytes) {
    return [bytes](RawConnection& c) {
      for (char b : bytes) {
        if (!c.Send(std::string(1, b))) return;
        std::this_thread::sleep_for(300ms);
      }
    };
  };
  const std::string body = Registration("09120000009");
  struct Case {
    const char* what;
    Behaviour behaviour;  // what the client does before it waits to be closed
  } cases[] = {
      {"drips its header a byte at a time",
       drip(RawRequest("POST", "/v1/accounts/login", Sized("", body.size()), body))},
      {"sends its header, then drips its body",
       [&](RawConnection& c) {
         // The header declares the full body length, so the server is left waiting for the bytes
         // that follow one by one.
         c.Send(RawRequest("POST", "/v1/accounts/register", Sized("", body.size()), ""));
         drip(body)(c);
       }},
      {"connects and sends nothing", [](RawConnection&) {}},
      {"stays idle after one answered request",
       [](RawConnection& c) {
         c.Send(RawRequest("GET", "/v1/health", "", ""));
         EXPECT_EQ(c.Status(), 200);
       }},
  };
  // Four clients of each kind at once, from an address of their own.
  constexpr int kEach = 4;
  std::vector<std::unique_ptr<RawConnection>> clients;
  std::vector<std::thread> threads;
  // Holds int rather than bool because the threads write their elements at the same time: a
  // vector<bool> packs several into one byte, and those writes would race.
  std::vector<int> closed(std::size(cases) * kEach, 0);
  for (size_t i = 0; i < std::size(cases); ++i)
    for (int k = 0; k < kEach; ++k) {
      clients.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
      // The connection itself stays in place on the heap when the vector grows, so the thread may
      // keep this pointer while more clients are added.
      RawConnection* c = clients.back().get();
      // Numbers the clients by kind: kind 2, client 3 gets slot 2 * 4 + 3 = 11, and 11 / 4 = 2
      // leads back to the kind for the message below.
      size_t slot = i * kEach + static_cast<size_t>(k);
      // The pointer and the indices are captured by value because they change with each turn of
      // the loops. What is captured by reference outlives the threads, which are joined before the
      // test ends.
      threads.emplace_back([&, c, i, slot] {
        cases[i].behaviour(*c);
        closed[slot] = c->ClosedWithin(8s);
      });
    }
  // Meanwhile everyone else is served.
  ApiClient api(server);
  // Five requests 200 ms apart spread over about a second, so they overlap with the slow clients
  // rather than slip in before them.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(api.Call("GET", "/v1/health", "", "", false).status, 200);
    std::this_thread::sleep_for(200ms);
  }
  // The results may be read only after the join, as each thread writes its slot last.
  for (std::thread& t : threads) t.join();
  for (size_t slot = 0; slot < closed.size(); ++slot)
    EXPECT_TRUE(closed[slot]) << cases[slot / kEach].what << ": the server kept it open";
}

// The ways a well-formed request may arrive: several in one send, a body sent only after the
// server's go-ahead, a chunked body, a header split across sends.
TEST(HostileInput, EveryFramingOfARequestIsAnswered) {
  LocalServer server(CORVEX_SERVER_BIN, LocalServer::kFastHashing);
  ASSERT_TRUE(server.started());
  const std::string health = RawRequest("GET", "/v1/health", "", "");
  const std::string body = Registration("09120000011");
  const std::string header = RawRequest("POST", "/v1/accounts/login", Sized("", body.size()), "");
  const struct Case {
    const char* what;
    std::vector<std::string> sends;  // each with what it is answered, 0 for nothing yet
    std::vector<int> answers;
  } cases[] = {
      {"three pipelined in one send", {health + health + health}, {200}},
      {"a body after the go-ahead",
       {RawRequest("POST", "/v1/accounts/register", Sized("Expect: 100-continue\r\n", body.size()),
                   ""),
        body},
       {100, 201}},
      {"a chunked body",
       {RawRequest("POST", "/v1/accounts/login", "Transfer-Encoding: chunked\r\n",
                   "5\r\n" + body.substr(0, 5) + "\r\n" + Hex(body.size() - 5) + "\r\n" +
                       body.substr(5) + "\r\n0\r\n\r\n")},
       {200}},
      {"a header split across sends", {header.substr(0, 20), header.substr(20) + body}, {0, 200}},
  };
  for (const Case& c : cases) {
    RawConnection connection(server.port());
    for (size_t i = 0; i < c.sends.size(); ++i) {
      ASSERT_TRUE(connection.Send(c.sends[i])) << c.what;
      if (c.answers[i] != 0) {
        EXPECT_EQ(connection.Status(), c.answers[i]) << c.what << ", send " << i;
      }
    }
    if (std::string(c.what).find("pipelined") != std::string::npos) {
      EXPECT_EQ(connection.Status(), 200) << "the second pipelined request";
      EXPECT_EQ(connection.Status(), 200) << "the third pipelined request";
    }
  }
}

// A request that outlasts the idle timeout moves the connection's deadline to the far request
// deadline; once it is answered, the near idle deadline holds again.
TEST(HostileInput, AnIdleDeadlineFollowsASlowRequestsFarDeadline) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_request_timeout_seconds = 60\n"
                                            "server_idle_timeout_seconds = 1\n");
  ASSERT_TRUE(server.started());
  RawConnection c(server.port());
  const std::string body = Registration("09120000010");
  ASSERT_TRUE(c.Send(RawRequest("POST", "/v1/accounts/register", Sized("", body.size()), "")));
  // Longer than the idle timeout of 1 s but far within the request deadline of 60 s: a request
  // that has begun must not be cut off as idle.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(c.Send(body));
  EXPECT_EQ(c.Status(), 201);
  // Eight seconds leave ample room for the 1 s idle timeout and are far short of 60 s, so a close
  // in this time can only come from the idle deadline.
  EXPECT_TRUE(c.ClosedWithin(8s)) << "an idle connection was kept to its request deadline";
}

TEST(HostileInput, ConnectionsOverTheCapsAreAnsweredAtOnce) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_max_connections_per_address = 10\n"
                                            "server_max_connections = 25\n"
                                            "server_idle_timeout_seconds = 60\n");
  ASSERT_TRUE(server.started());
  std::vector<std::unique_ptr<RawConnection>> held;
  // Opens n connections from one address and keeps them in held, each proven by a 200. The retries
  // pause for about a second in total before the hold counts as failed.
  auto hold = [&](const std::string& from, int n) {
    for (int i = 0; i < n; ++i) {
      // Answered, so that it is surely counted before the next one comes. A connection this
      // test closed just before may not have been counted out yet: then try again shortly.
      int status = 0;
      for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(20ms);
        auto c = std::make_unique<RawConnection>(server.port(), from);
        c->Send(RawRequest("GET", "/v1/health", "", ""));
        status = c->Status();
        // Only a served connection is kept; a refused one closes when c goes out of scope, before
        // the next attempt.
        if (status == 200) held.push_back(std::move(c));
      }
      ASSERT_EQ(status, 200) << from << " " << i;
    }
  };
  struct Case {
    const char* what;
    std::string from;
    int status;
  };
  hold("127.0.0.2", 10);
  for (const Case& c : {Case{"one more from a full address", "127.0.0.2", 503},
                        Case{"another address", "127.0.0.3", 200}}) {
    RawConnection extra(server.port(), c.from);
    extra.Send(RawRequest("GET", "/v1/health", "", ""));
    EXPECT_EQ(extra.Status(2s), c.status) << c.what;
  }
  hold("127.0.0.3", 10);
  hold("127.0.0.4", 5);
  RawConnection overTotal(server.port(), "127.0.0.5");
  overTotal.Send(RawRequest("GET", "/v1/health", "", ""));
  EXPECT_EQ(overTotal.Status(2s), 503) << "one more than the total";
  // Room again once some leave.
  held.resize(20);
  // The server notices the closed connections in its own time, so a refusal is tried again after a
  // pause. The first 200 ends the test as passed; running out of attempts is the failure.
  for (int i = 0; i < 50; ++i) {
    RawConnection again(server.port(), "127.0.0.5");
    again.Send(RawRequest("GET", "/v1/health", "", ""));
    if (again.Status(2s) == 200) return;
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "no connection was taken after others closed";
}

TEST(HostileInput, AddressesHoldingHalfSentRequestsCannotStarveOthers) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_max_connections_per_address = 10\n"
                                            "server_max_connections = 20\n"
                                            "server_request_timeout_seconds = 60\n"
                                            "server_idle_timeout_seconds = 60\n");
  ASSERT_TRUE(server.started());
  // Two addresses fill the server with requests they never finish, oldest first.
  std::vector<std::unique_ptr<RawConnection>> hogs;
  for (const char* from : {"127.0.0.2", "127.0.0.3"})
    for (int i = 0; i < 10; ++i) {
      hogs.push_back(std::make_unique<RawConnection>(server.port(), from));
      ASSERT_TRUE(hogs.back()->Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n"));
      std::this_thread::sleep_for(5ms);
    }
  std::this_thread::sleep_for(200ms);
  struct Case {
    const char* what;
    const char* from;
    int status;
  };
  const Case cases[] = {
      {"a client holding nothing", "127.0.0.4", 200},
      {"a second one", "127.0.0.5", 200},
      {"a hogging address at its cap", "127.0.0.3", 503},
  };
  std::vector<std::unique_ptr<RawConnection>> clients;
  for (const Case& c : cases) {
    // The hogs' bytes may not all have been read yet on a busy machine: until then a newcomer
    // finds no half-sent request to take the place of, and is turned away; it tries again.
    int status = 0;
    // A turned-away try is closed, so that the test's own tries never fill the server.
    for (int attempt = 0; attempt < 50 && status != c.status; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(100ms);
      auto client = std::make_unique<RawConnection>(server.port(), c.from);
      client->Send(RawRequest("GET", "/v1/health", "", ""));
      status = client->Status(2s);
      if (status == c.status) clients.push_back(std::move(client));
    }
    EXPECT_EQ(status, c.status) << c.what;
  }
  EXPECT_TRUE(hogs[0]->ClosedWithin(2s)) << "the oldest half-sent request";
  EXPECT_TRUE(hogs[1]->ClosedWithin(2s)) << "the next oldest";
  EXPECT_FALSE(hogs[19]->ClosedWithin(200ms)) << "the newest half-sent request";
}

TEST(HostileInput, EveryOpenConnectionIsServedBeyondTheWorkerCount) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_threads = 4\n"
                                            "server_idle_timeout_seconds = 60\n");
  ASSERT_TRUE(server.started());
  // Fifty connections for each of the 4 threads. If a thread stayed with one connection until it
  // closed, only 4 would be answered, and the idle timeout of 60 s would not free the threads in
  // time. The connection caps are not set here, so the server's defaults have to admit 200 from
  // one address.
  constexpr int kConnections = 200;
  std::vector<std::unique_ptr<RawConnection>> open;
  for (int i = 0; i < kConnections; ++i)
    open.push_back(std::make_unique<RawConnection>(server.port()));
  // Two rounds of requests, each connection kept alive between them.
  for (int round = 0; round < 2; ++round) {
    // All requests are sent before the first answer is read, so that all 200 connections have one
    // waiting at once.
    for (auto& c : open) c->Send(RawRequest("GET", "/v1/health", "", ""));
    int answered = 0;
    for (auto& c : open) answered += c->Status() == 200;
    EXPECT_EQ(answered, kConnections) << "round " << round;
  }
}

TEST(HostileInput, PasswordGuessingIsLimitedPerAccountAndPerAddress) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_login_window_seconds = 2\n"
                                            "server_login_failures_per_account = 3\n"
                                            "server_login_failures_per_address = 5\n");
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  for (const char* name : {"09120000001", "09120000002", "09120000003"}) api.SignUp(name);
  struct Step {
    const char* what;
    const char *from, *user, *password;
    int status;
  };
  const Step perAccount[] = {
      {"first wrong guess", "127.0.0.2", "09120000001", "guess-1", 401},
      {"second wrong guess", "127.0.0.3", "09120000001", "guess-2", 401},
      {"third wrong guess", "127.0.0.4", "09120000001", "guess-3", 401},
      {"a fourth guess from yet another address", "127.0.0.5", "09120000001", "guess-4", 429},
      {"the right password from a guessing address while the account is held", "127.0.0.2",
       "09120000001", "secret1", 429},
      {"the right password from an address with no failures while the account is held", "127.0.0.6",
       "09120000001", "secret1", 200},
      {"another account is not locked", "127.0.0.6", "09120000002", "secret1", 200},
  };
  for (const Step& s : perAccount)
    EXPECT_EQ(LogIn(server.port(), s.from, s.user, s.password), s.status) << s.what;
  const Step perAddress[] = {
      {"guesses spread over accounts", "127.0.0.7", "09120000002", "guess-1", 401},
      {"guesses spread over accounts", "127.0.0.7", "09120000003", "guess-1", 401},
      {"guesses spread over accounts", "127.0.0.7", "09120000002", "guess-2", 401},
      {"guesses spread over accounts", "127.0.0.7", "09120000003", "guess-2", 401},
      {"an unknown account counts too", "127.0.0.7", "09129999999", "guess-1", 401},
      {"the address is over its limit", "127.0.0.7", "09120000003", "secret1", 429},
      {"another address logs in", "127.0.0.8", "09120000003", "secret1", 200},
  };
  for (const Step& s : perAddress)
    EXPECT_EQ(LogIn(server.port(), s.from, s.user, s.password), s.status) << s.what;
  std::this_thread::sleep_for(2100ms);
  EXPECT_EQ(LogIn(server.port(), "127.0.0.2", "09120000001", "secret1"), 200)
      << "the right password after the lock lifted";
  EXPECT_EQ(LogIn(server.port(), "127.0.0.7", "09120000003", "secret1"), 200)
      << "the address after its lock lifted";
}

TEST(HostileInput, GuessingSlowsTheAccountDownWithoutLockingItsOwnerOut) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_login_window_seconds = 600\n"
                                            "server_login_failures_per_account = 3\n");
  ASSERT_TRUE(server.started());
  ApiClient(server).SignUp("09120000001");
  auto logIn = [&](const char* from, const char* password) {
    return LogIn(server.port(), from, "09120000001", password);
  };
  // An attacker's many guesses from one address.
  int judged = 0;
  for (int i = 0; i < 12; ++i) judged += logIn("127.0.0.2", "guess") == 401;
  EXPECT_EQ(judged, 3) << "guesses judged before the account was held";
  struct Step {
    const char* what;
    const char* from;
    const char* password;
    int status;
  };
  const Step steps[] = {
      {"the owner's right password from an address with no failures", "127.0.0.3", "secret1", 200},
      {"the owner mistypes from a second device", "127.0.0.4", "typo", 429},
      {"that device is held back for now", "127.0.0.4", "secret1", 429},
  };
  for (const Step& s : steps) EXPECT_EQ(logIn(s.from, s.password), s.status) << s.what;
  // Held back, not locked out: once the delay has run, the right password gets in.
  int status = 0;
  for (int i = 0; i < 100 && status != 200; ++i) {
    std::this_thread::sleep_for(100ms);
    status = logIn("127.0.0.4", "secret1");
  }
  EXPECT_EQ(status, 200) << "the owner's device after the delay";
}

TEST(HostileInput, TheOwnersLastCodeWorksAfterAStrangersRequestsAndGuesses) {
  LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  api.SignUp("09120000001", "old-pass");
  auto reset = [&](const std::string& from, const std::string& code) {
    RawConnection c(server.port(), from);
    std::string body =
        json{{"username", "09120000001"}, {"code", code}, {"new_password", "new-pass"}}.dump();
    c.Send(RawRequest("POST", "/v1/accounts/password-otp", Sized("", body.size()), body));
    return c.Status();
  };
  // The stranger asks for more codes than are sent (each goes to the owner's phone) ...
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(api.Post("/v1/accounts/otp", {{"username", "09120000001"}}).status, 202);
  std::vector<std::string> lines;
  for (int i = 0; i < 500 && lines.size() < 3; ++i) {
    lines = server.OutboxLines();
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(lines.size(), 3u);
  std::string last = lines.back().substr(lines.back().rfind('\t') + 1);
  std::string wrong = last == "999999" ? "999998" : "999999";
  // ... and guesses until refused.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reset("127.0.0.2", wrong), 401) << "guess " << i;
  EXPECT_EQ(reset("127.0.0.2", last), 429) << "the stranger, even with the right code";
  EXPECT_EQ(reset("127.0.0.3", last), 204) << "the owner's last code from the owner's phone";
  EXPECT_EQ(LogIn(server.port(), "127.0.0.3", "09120000001", "new-pass"), 200);
}

TEST(HostileInput, WrongResetCodesCountAgainstAnIssuedCodeAndTheAddress) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_otp_failures_per_address = 8\n");
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  api.SignUp("09120000001", "old-pass");
  // Tries to set a new password with the given code from the given address, on a new connection
  // each time, and returns the status.
  auto reset = [&](const std::string& from, const std::string& code) {
    RawConnection c(server.port(), from);
    std::string body =
        json{{"username", "09120000001"}, {"code", code}, {"new_password", "new-pass"}}.dump();
    c.Send(RawRequest("POST", "/v1/accounts/password-otp", Sized("", body.size()), body));
    return c.Status();
  };
  // A stranger's guesses before any code was issued lock nothing.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(reset("127.0.0.2", "00000" + std::to_string(i)), 401) << "stranger guess " << i;
  struct Step {
    const char* what;
    const char* from;
    bool rightCode;
    int status;
  } steps[] = {
      {"the stranger's address reaches its limit", "127.0.0.2", false, 401},
      {"the stranger's address is refused", "127.0.0.2", false, 429},
      {"the stranger cannot use even the right code", "127.0.0.2", true, 429},
      {"the owner's wrong guess", "127.0.0.3", false, 401},
      {"the owner's right code", "127.0.0.3", true, 204},
  };
  // The code is requested only now, so that the seven guesses above come before it and cannot use
  // up its attempts.
  api.Post("/v1/accounts/otp", {{"username", "09120000001"}});
  std::string code;
  // The message may reach the outbox after the request was answered, so it is polled for, with
  // pauses of about 5 s in total.
  for (int i = 0; i < 500 && code.empty(); ++i) {
    std::vector<std::string> lines = server.OutboxLines();
    // The code is what follows the last tab of the first line. Without a tab, rfind gives npos and
    // npos + 1 is 0, so the whole line is taken and the length check below has to catch it.
    if (!lines.empty()) code = lines[0].substr(lines[0].rfind('\t') + 1);
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(code.size(), 6u);
  // Picks a code that is sure to differ from the issued one, even when that is 999999 itself.
  std::string wrong = code == "999999" ? "999998" : "999999";
  for (const Step& s : steps)
    EXPECT_EQ(reset(s.from, s.rightCode ? code : wrong), s.status) << s.what;
}

TEST(HostileInput, NumbersOutsideAFieldsRangeAreRefused) {
  LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  std::string token = api.SignUp("09120000001");
  json before = api.Player(token);
  auto gold = [](const std::string& number) {
    return R"({"api":"player/data/","record":{"gold":)" + number + "}}";
  };
  auto sid = [](const std::string& number) {
    return R"({"api":"sessionid/data/","record":{"sid":)" + number + "}}";
  };
  std::string leaderboard;
  for (int i = 1; i <= 10; ++i) leaderboard += "\"s" + std::to_string(i) + "\":\"x\",";
  struct Case {
    const char* what;
    std::string method, path, body;
    int status;
  } cases[] = {
      {"2^64 - 1 as gold", "PUT", "/v1/rows", gold("18446744073709551615"), 400},
      {"2^63 as gold", "PUT", "/v1/rows", gold("9223372036854775808"), 400},
      {"2^31 as gold", "PUT", "/v1/rows", gold("2147483648"), 400},
      {"-2^31 - 1 as gold", "PUT", "/v1/rows", gold("-2147483649"), 400},
      {"a fraction as gold", "PUT", "/v1/rows", gold("1.5"), 400},
      {"2^64 - 1 as the owner in a filter", "POST", "/v1/rows/query",
       R"({"api":"player/data/","filter":{"user_id":18446744073709551615}})", 400},
      {"2^64 - 1 as a settings row id", "POST", "/v1/rows/query",
       R"({"api":"player/gamesit/","filter":{"id":18446744073709551615}})", 400},
      {"2^64 - 1 as a shared entry's id", "PUT", "/v1/shared/leaderboard/1",
       "{" + leaderboard + R"("id":18446744073709551615})", 400},
      {"an owner beyond 64 bits in the path", "GET", "/v1/shared/leaderboard/99999999999999999999",
       "", 400},
      {"the largest int32 as a session number", "PUT", "/v1/rows", sid("2147483647"), 200},
      {"the smallest int32 as a session number", "PUT", "/v1/rows", sid("-2147483648"), 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(api.Call(c.method, c.path, c.body, token).status, c.status) << c.what;
  EXPECT_EQ(api.Player(token), before);
  Answer session =
      api.Post("/v1/rows/one", {{"api", "sessionid/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(session.body["sid"], -2147483648LL);
}

TEST(HostileInput, ASessionLapsesAfterItsLifetimeUnusedAndUseRenewsIt) {
  LocalServer server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) +
                                            "server_session_lifetime_seconds = 3\n");
  ASSERT_TRUE(server.started());
  ApiClient api(server);
  std::string token = api.SignUp("09120000001");
  // Asking is itself a use of the session, so each check that succeeds starts the lifetime of 3 s
  // anew.
  auto works = [&] {
    return api.Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token)
               .status == 200;
  };
  // The second check comes about 4 s after sign-up, past the lifetime of 3 s, so it passes only if
  // the first one renewed the session. The pause of 4.5 s then exceeds a full lifetime since the
  // last use. The final check follows at once, to show that the refused attempt did not bring the
  // session back.
  struct Step {
    const char* what;
    std::chrono::milliseconds idle;
    bool works;
  } steps[] = {
      {"used within its lifetime", 2000ms, true},
      {"used again within a lifetime of the last use", 2000ms, true},
      {"left unused for longer than its lifetime", 4500ms, false},
      {"and it stays revoked", 0ms, false},
  };
  for (const Step& s : steps) {
    std::this_thread::sleep_for(s.idle);
    EXPECT_EQ(works(), s.works) << s.what;
  }
}

}  // namespace
