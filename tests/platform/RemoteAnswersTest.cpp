// The remote-data client against a server that answers garbage: every answer of the wrong shape
// fails its call and is logged; nothing crashes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Settings.h"
#include "platform/net/HttpRemoteData.h"
#include "platform/net/RemoteAnswers.h"
#include "records/Player.h"
#include "support/StubHttpServer.h"

using platform::HttpResponse;
using testing_support::StubHttpServer;

namespace {

// A 200 answer with an empty error text, so a decoder given one can refuse it only for what its
// body holds.
HttpResponse Ok(std::string body) {
  return {200, std::move(body), ""};
}

// Runs frames until pred holds; false after 10 s of real time.
bool Until(engine::Runtime& rt, const std::function<bool()>& pred) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the clock, so one that already holds returns true without
  // running a frame.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    rt.Step(1.0 / 60.0);
    // The stub's answer comes over a real socket, while Step only moves virtual time; the pause
    // gives it real time to arrive between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

TEST(RemoteAnswers, LoginAnswersOfTheWrongShapeFail) {
  // Left without braces so that a case can append one more field before closing the object.
  const std::string good = R"("token":"t0k","user_id":7)";
  struct Case {
    const char* name;
    HttpResponse res;
    const char* why;  // a part of the reason
  };
  // The two large ids catch narrowing: 4294967303 is 2^32 + 7 and would become a plausible 7 in 32
  // bits, and 18446744073709551615 would become -1 if read as signed. In the last case the body is
  // a bare fragment that would not parse either, so expecting "HTTP 401" also checks that the
  // status is judged before the body.
  const std::vector<Case> cases = {
      {"not JSON", Ok("{\"token\": "), "not JSON"},
      {"an array", Ok("[1,2]"), "not a JSON object"},
      {"a number username", Ok("{" + good + R"(,"username":5})"), "username is not a text"},
      {"an object regdate", Ok("{" + good + R"(,"regdate":{}})"), "regdate is not a text"},
      {"a null logdate", Ok("{" + good + R"(,"logdate":null})"), "logdate is not a text"},
      {"no token", Ok(R"({"user_id":7})"), "token is missing"},
      {"an empty token", Ok(R"({"token":"","user_id":7})"), "token is empty"},
      {"a number token", Ok(R"({"token":12,"user_id":7})"), "token is not a text"},
      {"a text user id", Ok(R"({"token":"t","user_id":"7"})"), "user_id"},
      {"a float user id", Ok(R"({"token":"t","user_id":7.5})"), "user_id"},
      {"a zero user id", Ok(R"({"token":"t","user_id":0})"), "user_id"},
      {"a user id beyond 32 bits", Ok(R"({"token":"t","user_id":4294967303})"), "user_id"},
      {"a huge unsigned user id", Ok(R"({"token":"t","user_id":18446744073709551615})"), "user_id"},
      {"an error status", {401, good, "HTTP 401"}, "HTTP 401"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(platform::DecodeLogin(c.res, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // Only the cases built from the shared fragment carry this token. The client logs the reason
    // of an unreadable login, so a reason that quoted the body would write the token to the log.
    EXPECT_EQ(why.find("t0k"), std::string::npos) << "the reason quotes the answer";
  }
  std::string why;
  // The largest 32-bit id is still accepted. The absent logdate reads as empty, while a null one
  // fails in the table above.
  auto a = platform::DecodeLogin(
      Ok(R"({"token":"t0k","user_id":2147483647,"username":"09121234567","regdate":"d"})"), why);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->userId, 2147483647);
  EXPECT_EQ(a->userName, "09121234567");
  EXPECT_EQ(a->regdate, "d");
  EXPECT_EQ(a->logdate, "");
}

// Each body goes through all three decoders, because they differ in what they accept: rows need an
// array, one row needs an object, and shared entries need an object whose values are texts.
TEST(RemoteAnswers, RowAndSharedAnswersOfTheWrongShapeFail) {
  struct Case {
    const char* name;
    std::string body;
    bool rows, oneRow, shared;  // whether each decoder takes it
  };
  // The nested case is 5000 arrays deep. Its outermost value is an array, so it passes as rows,
  // and parsing it must not crash.
  const std::vector<Case> cases = {
      {"garbage", "<html>", false, false, false},
      {"a bare text", "\"x\"", false, false, false},
      {"an array of rows and other things", R"([{"user_id":1},3,"x",[]])", true, false, false},
      {"an object", R"({"s1":"a:1"})", false, true, true},
      {"an entry with a number text", R"({"s1":5})", false, true, false},
      {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto rows = platform::DecodeRows(Ok(c.body), why);
    EXPECT_EQ(rows.has_value(), c.rows) << why;
    EXPECT_EQ(platform::DecodeOneRow(Ok(c.body), why).has_value(), c.oneRow) << why;
    EXPECT_EQ(platform::DecodeShared(Ok(c.body), why).has_value(), c.shared) << why;
  }
  std::string why;
  // The first and last elements remain: an object counts as a row even without a user_id.
  auto rows = platform::DecodeRows(Ok(R"([{"user_id":1},3,"x",{"gold":2}])"), why);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);  // the elements that are no rows are left out
}

TEST(RemoteAnswers, ShopOrdersOfTheWrongShapeOrWithNumbersBeyond32BitsFail) {
  const std::string items = R"("line_items":[{"product_id":11,"quantity":1}])";
  struct Case {
    const char* name;
    std::string body;
    const char* why;  // a part of the reason; "" when the order reads
  };
  // 4294967301 is 2^32 + 5 and 4294967297 is 2^32 + 1, so cut to 32 bits they would pass as order
  // 5 and quantity 1. A null date_paid and an empty line_items are valid, as the unpaid order
  // shows.
  const std::vector<Case> cases = {
      {"a paid order", R"({"id":5,"status":"processing","date_paid":"2024-01-01",)" + items + "}",
       ""},
      {"an unpaid order", R"({"id":5,"status":"pending","date_paid":null,"line_items":[]})", ""},
      {"an id beyond 32 bits", R"({"id":4294967301,"status":"x","date_paid":null,)" + items + "}",
       "id is not a whole number"},
      {"a quantity that would wrap to 1",
       R"({"id":5,"status":"x","date_paid":null,"line_items":[{"product_id":11,"quantity":4294967297}]})",
       "quantity"},
      {"a float product",
       R"({"id":5,"status":"x","date_paid":null,"line_items":[{"product_id":1.5,"quantity":1}]})",
       "product_id"},
      {"a number status", R"({"id":5,"status":3,"date_paid":null,)" + items + "}",
       "status is not a text"},
      {"a number date", R"({"id":5,"status":"x","date_paid":7,)" + items + "}", "date_paid"},
      {"items not an array", R"({"id":5,"status":"x","date_paid":null,"line_items":{}})",
       "line_items"},
      {"an item not an object", R"({"id":5,"status":"x","date_paid":null,"line_items":[3]})",
       "line item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto order = platform::DecodeShopOrder(Ok(c.body), why);
    // An empty reason in the table doubles as the mark of an order that must read.
    EXPECT_EQ(order.has_value(), std::string(c.why).empty()) << why;
    if (!order) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
  std::string why;
  // Relies on the paid order staying first in the table; the values checked below are its own.
  auto order = platform::DecodeShopOrder(Ok(cases[0].body), why);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->id, 5);
  EXPECT_EQ(order->date_paid, "2024-01-01");
  ASSERT_EQ(order->line_items.size(), 1u);
  EXPECT_EQ(order->line_items[0].quantity, 1);
}

// Over HTTP: a login answer that once ended the app is a failed login with a warning, and an
// answer over max_answer_bytes fails its call while a smaller one is read.
TEST(RemoteAnswers, TheClientFailsBadAndOversizedAnswersAndCarriesOn) {
  engine::Runtime rt;
  // Set before the client is built, just as the larger limit is set before the second client.
  platform::AppSettings().Set("max_answer_bytes", "65536");
  // Each repeated row is 25 characters, so the loop adds 8000 of them and the text ends near 200
  // KB: over the first limit of 65536 and under the later 1000000. The closing row has no trailing
  // comma, which keeps the array valid JSON.
  std::string bigRows = "[";
  while (bigRows.size() < 200000) bigRows += R"({"user_id":1,"gold":100},)";
  bigRows += R"({"user_id":1}])";
  StubHttpServer stub({
      {"/v1/accounts/login", {200, R"({"token":"t","user_id":3,"username":{"a":1}})"}},
      {"/v1/rows/query", {200, bigRows}},
  });
  platform::HttpRemoteData client({stub.url(""), "CRVX", "k", "s"});
  engine::LogCapture logs;
  std::optional<bool> login;
  client.Login("09121234567", "secret1", [&](bool ok) { login = ok; });
  ASSERT_TRUE(Until(rt, [&] { return login.has_value(); }));
  EXPECT_FALSE(*login);
  // The token and user id in that answer were well formed, yet one bad field must keep the whole
  // login from taking effect.
  EXPECT_EQ(client.CurrentUserId(), 0);
  EXPECT_TRUE(logs.ContainsSubstring("login answer unreadable: username is not a text"));

  std::optional<std::vector<records::Player>> rows;
  client.ReadRows<records::Player>("p", records::Player{},
                                   [&](std::vector<records::Player> r) { rows = std::move(r); });
  ASSERT_TRUE(Until(rt, [&] { return rows.has_value(); }));
  // A failed read still calls its handler, with no rows, so the log line is what tells it from an
  // empty result.
  EXPECT_TRUE(rows->empty());
  EXPECT_TRUE(logs.ContainsSubstring("answer larger than 65536 bytes"));

  platform::AppSettings().Set("max_answer_bytes", "1000000");
  platform::HttpRemoteData roomy({stub.url(""), "CRVX", "k", "s"});
  // Without this the value from the first read would satisfy the wait at once, before the second
  // answer arrived.
  rows.reset();
  roomy.ReadRows<records::Player>("p", records::Player{},
                                  [&](std::vector<records::Player> r) { rows = std::move(r); });
  ASSERT_TRUE(Until(rt, [&] { return rows.has_value(); }));
  EXPECT_GT(rows->size(), 1000u);
}
