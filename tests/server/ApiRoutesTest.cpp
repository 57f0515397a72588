// Which requests the API answers on the I/O threads, and the refusals the HTTP layer sends
// before a request reaches a route.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/http/Api.h"

using server::Api;
using server::ApiRequest;

TEST(ApiRoutes, OnlyReadsAnsweredFromTheDatabaseAreQuick) {
  const struct Case {
    const char* method;
    const char* path;
    bool quick;
  } cases[] = {
      {"POST", "/v1/rows/query", true},
      {"POST", "/v1/rows/one", true},
      {"GET", "/v1/shared/leaderboard/12", true},
      {"GET", "/v1/health", true},
      {"GET", "/v1/ready", true},
      // Writes wait for their commit; a right path with another verb is no read either.
      {"PUT", "/v1/rows", false},
      {"PUT", "/v1/shared/leaderboard/12", false},
      {"GET", "/v1/rows/query", false},
      {"POST", "/v1/health", false},
      // Calls to the shop, password hashing and bookings.
      {"GET", "/v1/shop/orders/42", false},
      {"POST", "/v1/accounts/login", false},
      {"POST", "/v1/matches/7/result", false},
      {"POST", "/v1/spins", false},
      {"GET", "/metrics", false},
      // A shared path that no route takes.
      {"GET", "/v1/shared/leaderboard", false},
      {"GET", "/v1/nothing", false},
  };
  for (const Case& c : cases) {
    ApiRequest request;
    request.method = c.method;
    request.path = c.path;
    EXPECT_EQ(Api::Quick(request), c.quick) << c.method << " " << c.path;
  }
}

TEST(ApiRoutes, SizeRefusalsNameTheLimits) {
  const struct Case {
    int status;
    const char* error;
  } cases[] = {
      {413, "the body is larger than 64 KiB"},
      {431, "the request header is larger than 16 KiB"},
      {404, "no such route"},
  };
  for (const Case& c : cases) {
    const server::ApiReply reply = Api::Refusal(c.status);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(nlohmann::json::parse(reply.body), nlohmann::json({{"error", c.error}})) << c.status;
  }
}
