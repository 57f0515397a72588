// The JSON mapping of the record types.

#include <gtest/gtest.h>

#include "records/RecordJson.h"

namespace {

TEST(RecordJson, FieldsInOrderAndBackAgain) {
  records::Withdraw w;
  w.id = 3;
  w.user_id = 7;
  w.cardname = "نام";
  w.value = -5;
  std::string text = records::ToJson(w);
  // Pins the exact text: keys in a fixed order, unset fields written with their defaults and
  // Persian letters left unescaped.
  EXPECT_EQ(
      text,
      R"({"id":3,"user_id":7,"user_name":"","time":"","cardno":"","cardname":"نام","phoneno":"","value":-5,)"
      R"("wd_condition":0,"last":0,"total":0})");
  records::Withdraw back;
  ASSERT_TRUE(records::FromJson(text, back));
  EXPECT_EQ(records::ToJson(back), text);
}

TEST(RecordJson, ReadingRefusesWrongShapesAndKeepsAbsentFields) {
  records::Sessionid s;
  // Set beforehand to show that a key absent from the JSON leaves the field as it was.
  s.sid = 12345678;
  EXPECT_TRUE(records::FromJson(R"({"user_id":4,"extra":"ignored"})", s));
  EXPECT_EQ(s.user_id, 4);
  EXPECT_EQ(s.sid, 12345678);
  // The second number is one above 2147483647, the largest 32-bit signed value, so it must be
  // refused rather than wrap around.
  for (const char* bad :
       {R"({"sid":"1"})", R"({"sid":2147483648})", R"({"sid":1.5})", "[1]", "{", ""}) {
    records::Sessionid r;
    EXPECT_FALSE(records::FromJson(bad, r)) << bad;
  }
}

}  // namespace
