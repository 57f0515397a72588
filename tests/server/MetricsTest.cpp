// GET /metrics after a known load: the counts it gives, the books' figures, and who may read it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

constexpr const char* kToken = "operator-metrics-token-0123456789";

class Metrics : public OnEachBackend {
 protected:
  LocalServer server{CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) +
                         "server_trusted_proxies = [\"127.0.0.1\"]\n"
                         "server_metrics_token = \"" +
                         kToken + "\"\n",
                     GetParam()};
  // Built from server, so it must stay declared after it.
  ApiClient api{server};
  void SetUp() override {
    // This check precedes the start assertion so that an unavailable backend is skipped, not
    // reported as a failed start.
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
  }
  // The value of one sample of the exposition, or -1 when it is not there.
  static double Sample(const std::string& text, const std::string& series) {
    // The newline before and the space after make the whole series name match, labels included,
    // and never a longer name that merely contains it. Both are skipped to reach the value: a
    // 22-character series found at offset 100 has its number at 124.
    const size_t at = text.find("\n" + series + " ");
    if (at == std::string::npos) return -1;
    return std::stod(text.substr(at + series.size() + 2));
  }
  // Empty arguments leave their header out altogether, so the default call is a plain request from
  // loopback. If no response comes, the Answer is returned as constructed.
  Answer Scrape(const std::string& forwardedFor = "", const std::string& token = "") {
    httplib::Client http("127.0.0.1", server.port());
    httplib::Headers h;
    if (!forwardedFor.empty()) h.emplace("X-Forwarded-For", forwardedFor);
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    auto r = http.Get("/metrics", h);
    Answer a;
    if (r) {
      a.status = r->status;
      a.text = r->body;
    }
    return a;
  }
};

TEST_P(Metrics, CountTheRequestsAndReadTheBooks) {
  std::string token = api.SignUp("09120000001", "secret1");  // a register and a login
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(
        api.Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "no"}}).status,
        401);
  for (int i = 0; i < 4; ++i) api.Player(token);
  int status = 0;
  // The only gold given out in this test, hence the 250 expected in circulation below.
  server.Admin("grant 09120000001 250 3", &status);
  ASSERT_EQ(status, 0);

  Answer scrape = Scrape();
  ASSERT_EQ(scrape.status, 200);
  const std::string& m = scrape.text;
  struct Case {
    const char* series;
    double value;
  };
  // The load above gives each count: SignUp makes the 201 and the login's 200, the bad passwords
  // make the two 401s, and the Player calls make the four rows. Histogram buckets are cumulative,
  // so +Inf equals the count. An expected 0 also proves the series is present, since Sample gives
  // -1 for a missing one.
  const Case cases[] = {
      {R"(corvex_http_requests_total{route="/v1/accounts/register",status="201"})", 1},
      {R"(corvex_http_requests_total{route="/v1/accounts/login",status="200"})", 1},
      {R"(corvex_http_requests_total{route="/v1/accounts/login",status="401"})", 2},
      {R"(corvex_http_requests_total{route="/v1/rows/one",status="200"})", 4},
      {R"(corvex_http_request_duration_seconds_count{route="/v1/rows/one"})", 4},
      {R"(corvex_http_request_duration_seconds_bucket{route="/v1/rows/one",le="+Inf"})", 4},
      {"corvex_db_errors_total", 0},
      {"corvex_login_limited_total", 0},
      {"corvex_books_gold_in_circulation", 250},
      {"corvex_books_payout_requests_open", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Sample(m, c.series), c.value) << c.series << "\n" << m;
  // The scrape's own connection is open while it is answered; others may be too, so only a lower
  // bound holds.
  EXPECT_GE(Sample(m, "corvex_http_connections_open"), 1) << m;
  for (const char* type : {"# TYPE corvex_http_requests_total counter",
                           "# TYPE corvex_http_request_duration_seconds histogram",
                           "# TYPE corvex_books_gold_in_circulation gauge"})
    EXPECT_NE(m.find(type), std::string::npos) << type;
}

TEST_P(Metrics, AreForThisMachineOrTheOperatorsToken) {
  // Through a trusted proxy, a client elsewhere: only with the token.
  EXPECT_EQ(Scrape("203.0.113.9").status, 403);
  EXPECT_EQ(Scrape("203.0.113.9", "not-the-token").status, 403);
  // Same address as the two refusals, so the token alone makes the difference.
  EXPECT_EQ(Scrape("203.0.113.9", kToken).status, 200);
  EXPECT_EQ(Scrape().status, 200);
}

CORVEX_ON_EACH_BACKEND(Metrics);

}  // namespace
