// Route paths with placeholders, as the API matches them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "server/http/PathPattern.h"

using server::PathPattern;

TEST(PathPattern, MatchesWholePathsAndCapturesEachPlaceholder) {
  using Captures = std::vector<std::string>;
  // The longest name accepted: the row with 64 characters matches, and the one with an extra "a"
  // does not.
  const std::string name64(64, 'a');
  // The rows fix what each placeholder takes: {name} refuses a hyphen, {segment} accepts one and a
  // space too, and {digits} takes one to ten digits. None may be empty or run across a slash. For
  // rows that do not match, captures is unused.
  const struct Case {
    const char* pattern;
    std::string path;
    bool matches;
    Captures captures;
  } cases[] = {
      {"/v1/rows", "/v1/rows", true, {}},
      {"/v1/rows", "/v1/rows/", false, {}},
      {"/v1/rows", "/v1/row", false, {}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/leader_Board9/12", true, {"leader_Board9", "12"}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/x/-5 b", true, {"x", "-5 b"}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/" + name64 + "/1", true, {name64, "1"}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/" + name64 + "a/1", false, {}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/a-b/1", false, {}},
      {"/v1/shared/{name}/{segment}", "/v1/shared//1", false, {}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/x/", false, {}},
      {"/v1/shared/{name}/{segment}", "/v1/shared/x/1/2", false, {}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/42", true, {"42"}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/1234567890", true, {"1234567890"}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/12345678901", false, {}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/4a", false, {}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/", false, {}},
      {"/v1/shop/orders/{digits}", "/v1/shop/orders/42/complete", false, {}},
      {"/v1/shop/orders/{digits}/complete", "/v1/shop/orders/42/complete", true, {"42"}},
      {"/v1/shop/orders/{digits}/complete", "/v1/shop/orders/42/completed", false, {}},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that a Match that appended instead of replacing would be caught: for
    // order 42 the result must be {"42"}, not {"left over", "42"}.
    Captures captures{"left over"};
    EXPECT_EQ(PathPattern(c.pattern).Match(c.path, captures), c.matches)
        << c.pattern << " on " << c.path;
    // What Match leaves in captures after a failure is not checked, so callers should not rely on
    // it.
    if (c.matches) {
      EXPECT_EQ(captures, c.captures) << c.pattern << " on " << c.path;
    }
  }
}

// The constructor itself throws, so a mistyped route fails when it is built and not when a request
// comes. The first pattern is closed but unknown; the second uses a known placeholder and lacks
// only its brace.
TEST(PathPattern, AnUnknownOrUnclosedPlaceholderIsRefused) {
  EXPECT_THROW(PathPattern("/v1/{nope}"), std::invalid_argument);
  EXPECT_THROW(PathPattern("/v1/{name"), std::invalid_argument);
}
