// One-time codes: sent to the account's phone through the delivery hook, never to the requester.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

constexpr const char* kUser = "09120000001";

class Otp : public OnEachBackend {
 protected:
  // The extra settings lines let a derived fixture change the server's configuration before it
  // starts.
  explicit Otp(const std::string& extra = "")
      : server(CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) + extra, GetParam()) {}
  // Each test begins with kUser registered under "old-pass" and a live session in token.
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
    token = api.SignUp(kUser, "old-pass");
  }
  Answer Ask(const std::string& username = kUser) {
    return api.Post("/v1/accounts/otp", {{"username", username}});
  }
  Answer Reset(const std::string& code, const std::string& password = "new-pass") {
    return api.Post("/v1/accounts/password-otp",
                    {{"username", kUser}, {"code", code}, {"new_password", password}});
  }
  // The code of the n-th outbox line (1-based), waiting for the delivery thread to write it.
  std::string Delivered(size_t n) {
    // Polls for at most 500 times 10 ms, about five seconds. On a timeout the result is an empty
    // string, which the callers' size checks or resets then fail on.
    for (int i = 0; i < 500 && server.OutboxLines().size() < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines = server.OutboxLines();
    if (lines.size() < n) return "";
    const std::string& line = lines[n - 1];
    // The fields are separated by tabs, with the phone between two of them and the code after the
    // last. A line ending in "\t09120000001\t123456" gives "123456".
    EXPECT_NE(line.find("\t" + std::string(kUser) + "\t"), std::string::npos) << line;
    return line.substr(line.rfind('\t') + 1);
  }
  // Any status but 200 counts as no, a rate-limited login included.
  bool CanLogIn(const std::string& password) {
    return api.Post("/v1/accounts/login", {{"username", kUser}, {"password", password}}).status ==
           200;
  }

  LocalServer server;
  ApiClient api{server};
  std::string token;
};

TEST_P(Otp, TheCodeGoesToTheOutboxNotToTheRequesterAndWorksOnce) {
  Answer asked = Ask();
  EXPECT_EQ(asked.status, 202);
  std::string code = Delivered(1);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(asked.text.find(code), std::string::npos);
  // An unknown account gets the same answer, and nothing is sent.
  Answer unknown = Ask("09129999999");
  EXPECT_EQ(unknown.status, 202);
  EXPECT_EQ(unknown.text, asked.text);

  // The guess must differ from the real code, so 000001 is tried when the code happens to be
  // 000000. The reset after it succeeds, which shows that one wrong guess does not spend the code.
  EXPECT_EQ(Reset(code == "000000" ? "000001" : "000000").status, 401);
  EXPECT_EQ(Reset(code).status, 204);
  EXPECT_TRUE(CanLogIn("new-pass"));
  EXPECT_FALSE(CanLogIn("old-pass"));
  // A reset by code revokes every session, and the code is used up.
  EXPECT_EQ(
      api.Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token).status,
      401);
  EXPECT_EQ(Reset(code, "third-pass").status, 401);
  // Still one line: neither the unknown account's request nor the resets sent anything.
  EXPECT_EQ(server.OutboxLines().size(), 1u);
}

TEST_P(Otp, ANewCodeReplacesTheOldOne) {
  Ask();
  std::string first = Delivered(1);
  Ask();
  std::string second = Delivered(2);
  // Two independent codes can come out equal, and the first would then rightly be accepted.
  if (first != second) {
    EXPECT_EQ(Reset(first).status, 401);
  }
  EXPECT_EQ(Reset(second).status, 204);
}

TEST_P(Otp, RequestsAreLimitedPerAccount) {
  // All five are answered 202 although only three codes go out, so the requester cannot tell that
  // the limit was reached.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ask().status, 202);
  Delivered(3);
  // Waiting for the third line is not enough; this pause gives a fourth one time to show up if it
  // were sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server.OutboxLines().size(), 3u);
}

TEST_P(Otp, WrongCodesAreLimitedEvenBeforeTheRightOne) {
  Ask();
  std::string code = Delivered(1);
  std::string wrong = code == "123456" ? "654321" : "123456";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Reset(wrong).status, 401) << i;
  // Five wrong codes use up the allowance, so the sixth try gets 429 without regard to the code,
  // and so does the right one next. The password must then be unchanged, and logging in with it is
  // not blocked by this limit.
  EXPECT_EQ(Reset(wrong).status, 429);
  EXPECT_EQ(Reset(code).status, 429);
  EXPECT_TRUE(CanLogIn("old-pass"));
}

class ShortLivedOtp : public Otp {
 protected:
  ShortLivedOtp() : Otp("server_otp_ttl_seconds = 1\n") {}
};

TEST_P(ShortLivedOtp, AnExpiredCodeIsRefused) {
  Ask();
  std::string code = Delivered(1);
  // Well past the one-second lifetime set by the fixture, with over a second to spare.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(Reset(code).status, 401);
  EXPECT_TRUE(CanLogIn("old-pass"));
}

// The outbox holds live codes only, readable by the server's user alone: an expired code leaves
// it without another request coming.
TEST_P(ShortLivedOtp, TheOutboxKeepsOnlyLiveCodes) {
  Ask();
  // The code must have arrived first; otherwise the outbox would be empty from the start and the
  // final check would prove nothing.
  ASSERT_EQ(Delivered(1).size(), 6u);
  struct stat st {};
  ASSERT_EQ(::stat(server.outbox().c_str(), &st), 0);
  // The mask drops the file-type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Up to four seconds of only looking at the outbox. No request is sent meanwhile, so the server
  // has to drop the expired line by itself.
  for (int i = 0; i < 400 && !server.OutboxLines().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(server.OutboxLines().empty()) << server.OutboxLines().front();
}

CORVEX_ON_EACH_BACKEND(Otp);
CORVEX_ON_EACH_BACKEND(ShortLivedOtp);

}  // namespace
