/*
 * Checks Encode and Decode against each other for inputs ending in two, one or no padding
 * characters, and that Decode refuses malformed text.
 */
#include <gtest/gtest.h>

#include "platform/Base64.h"

using platform::Base64::Decode;
using platform::Base64::Encode;

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
  // The entry starting with a zero byte passes its length, 3, because a bare literal would end
  // there.
  struct Case {
    std::string bytes, text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {std::string("\0\xff\x10", 3), "AP8Q"},
               {"\xfb\xff", "+/8="}};
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(c.bytes), c.text);
    EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, TextsThatAreNotPaddedBase64AreRefused) {
  for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "Zm9v\n", "Zm 9v",
                           "Zm9v====", "Zg==Zg==", "Zm-v", "Zm_v", "ش۱۲۳"})
    EXPECT_FALSE(Decode(text)) << text;
}
