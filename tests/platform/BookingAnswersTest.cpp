// The booking answers as the client reads them: each field of each answer is checked, and an
// answer of the wrong shape is a failed booking (sent again under its key), never a booked one.

#include <gtest/gtest.h>

#include "platform/net/BookingAnswers.h"

using platform::HttpResponse;
using records::BookingAnswer;

namespace {

// A bare member without braces around it, so the tests can splice it into a larger object or wrap
// it in braces to make a whole one.
const char* const kPlayer =
    R"("player": {"gold": 80, "diamond": 1, "totalGbuy": 0, "totalMget": 0, "totalDget": 0,
                  "totalGwin": 16, "totalGloos": -20, "dmodel": ""})";

// The last field is the transport error. Left empty, it means the answer arrived, so the decoders
// are judged on status and body alone.
HttpResponse Answer(int status, const std::string& body) {
  return {status, body, ""};
}

}  // namespace

// The status that counts as booked is passed in, here 201, so even a 200 is a failure. Only 409 is
// a refusal. An error text outweighs the status: 201 with "reset" is still Failed, since the
// answer did not come through properly.
TEST(BookingAnswers, TheStatusDecidesBookedRefusedOrSendAgain) {
  struct Case {
    int status;
    std::string error;
    BookingAnswer answer;
  } cases[] = {{201, "", BookingAnswer::Done},       {409, "", BookingAnswer::Refused},
               {200, "", BookingAnswer::Failed},     {401, "", BookingAnswer::Failed},
               {500, "", BookingAnswer::Failed},     {0, "timed out", BookingAnswer::Failed},
               {201, "reset", BookingAnswer::Failed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(platform::BookingAnswerOf({c.status, "{}", c.error}, 201), c.answer);
  }
}

TEST(BookingAnswers, ATicketReadsEveryFieldAndRefusesAnyOfTheWrongShape) {
  std::string why;
  // The seed is the largest 64-bit unsigned value, 2^64 - 1. It travels as a string because many
  // JSON readers hold numbers as doubles, which are exact only up to 2^53.
  auto good = platform::DecodeTicket(
      Answer(201, std::string(R"({"match": 7, "ticket": "s3cret", "seed": "18446744073709551615",
                                   "hardsit": true, "veteran": false, "version": 1,
                                   "expires": 1767225600, )") +
                      kPlayer + "}"),
      why);
  ASSERT_TRUE(good) << why;
  EXPECT_EQ(good->match, 7);
  EXPECT_EQ(good->ticket, "s3cret");
  EXPECT_EQ(good->seed, 18446744073709551615ull);  // the whole u64, as decimal text
  EXPECT_TRUE(good->hardsit);
  EXPECT_FALSE(good->veteran);
  EXPECT_EQ(good->player.gold, 80);
  // Totals may be negative, so a minus sign alone must not make the answer malformed.
  EXPECT_EQ(good->player.totalGloos, -20);

  // The objects here leave out the player, which the loop below adds; each then has a single
  // defect of its own.
  const char* bad[] = {
      R"({"match": 7, "ticket": "s", "seed": 5, "hardsit": true, "veteran": false, "version": 1,
          "expires": 1})",                // a number for the seed
      R"({"match": 7, "ticket": "s", "seed": "5x", "hardsit": true, "veteran": false,
          "version": 1, "expires": 1})",  // not decimal
      R"({"match": 0, "ticket": "s", "seed": "5", "hardsit": true, "veteran": false,
          "version": 1, "expires": 1})",  // no such match
      R"({"match": 7, "seed": "5", "hardsit": true, "veteran": false, "version": 1,
          "expires": 1})",                // no ticket
      R"({"match": 7, "ticket": "s", "seed": "5", "hardsit": 1, "veteran": false,
          "version": 1, "expires": 1})",  // a flag that is a number
      "[]",
      "not json"};
  for (const char* body : bad) {
    SCOPED_TRACE(body);
    std::string text = body;
    // Drops the closing brace and appends the player and a new brace. Without this, every object
    // would be refused for its missing player and its own defect would go untested. "[]" and "not
    // json" do not start with a brace and are sent as they are.
    if (text.front() == '{') text = text.substr(0, text.size() - 1) + ", " + kPlayer + "}";
    EXPECT_FALSE(platform::DecodeTicket(Answer(201, text), why));
    EXPECT_FALSE(why.empty());
  }
  // Without the stored money there is nothing to show: the booking is not taken as booked.
  EXPECT_FALSE(platform::DecodeTicket(
      Answer(201, R"({"match": 7, "ticket": "s", "seed": "5", "hardsit": true, "veteran": false,
                       "version": 1, "expires": 1})"),
      why));
}

TEST(BookingAnswers, AnOutcomeIsAWinOrALossAndTheStoredMoneyComesUnderPlayerOrAtTheTop) {
  std::string why;
  auto win = platform::DecodeOutcome(
      Answer(200, std::string(R"({"outcome": "win", "score": 5, "prize": 36, )") + kPlayer + "}"),
      why);
  ASSERT_TRUE(win) << why;
  EXPECT_TRUE(win->win);
  EXPECT_EQ(win->prize, 36);
  // The JSON is well formed and complete, but its outcome is neither a win nor a loss, so it must
  // not be read as a loss by default.
  EXPECT_FALSE(platform::DecodeOutcome(
      Answer(200,
             std::string(R"({"outcome": "refused", "score": 5, "prize": 0, )") + kPlayer + "}"),
      why));
  // The same decoder takes both shapes: here the money sits under "player", in the next call the
  // fields stand at the top level.
  auto nested = platform::DecodeStoredMoney(Answer(200, "{" + std::string(kPlayer) + "}"), why);
  ASSERT_TRUE(nested) << why;
  EXPECT_EQ(nested->gold, 80);
  // This body has no "dmodel" and is still accepted, so reading the money does not depend on that
  // field.
  auto top = platform::DecodeStoredMoney(
      Answer(200, R"({"gold": 3, "diamond": 0, "totalGbuy": 0, "totalMget": 0, "totalDget": 0,
                      "totalGwin": 0, "totalGloos": 0})"),
      why);
  ASSERT_TRUE(top) << why;
  EXPECT_EQ(top->gold, 3);
  EXPECT_FALSE(platform::DecodeStoredMoney(Answer(200, R"({"gold": 3000000000})"), why));
}
