#include <gtest/gtest.h>

#include <vector>

#include "accounts/SimpleEncryption.h"
#include "engine/Runtime.h"
#include "platform/Settings.h"

using accounts::SimpleEncryption;

TEST(SimpleEncryption, TheDevelopmentKeyHasNineteenCharacters) {
  engine::Runtime rt;
  EXPECT_EQ(SimpleEncryption::key().size(), 19u);
}

TEST(SimpleEncryption, AnyTextComesBackUnchangedAndEmptyStaysEmpty) {
  engine::Runtime rt;
  for (const std::string& text : std::vector<std::string>{
           "", "A", "09121234567", "secret pass", "۰۹۱۲۳۴۵۶۷۸۹", "رمز عبور ۱۲۳",
           "emoji 🎲 and NUL-free bytes", std::string(100, 'x')}) {
    std::string protectedText = SimpleEncryption::Encrypt(text);
    if (!text.empty()) {
      EXPECT_NE(protectedText, text);
    }
    EXPECT_EQ(SimpleEncryption::Decrypt(protectedText), text);
  }
  EXPECT_EQ(SimpleEncryption::Encrypt(""), "");
}

TEST(SimpleEncryption, BytesAreXoredWithTheRepeatedKeyThenBase64) {
  engine::Runtime rt;
  // Values saved by one version are read by the next: the form must not drift.
  EXPECT_EQ(SimpleEncryption::Encrypt("A"), "Ig==");
  EXPECT_EQ(SimpleEncryption::Encrypt("09121234567"), "U1ZDRFRKHlBQQBo=");
  EXPECT_EQ(SimpleEncryption::Encrypt("رمز۱۲۳"), "u96r873K9tW+xPbY");
  platform::AppSettings().Set("credential_key", "0123456789abcdefghi");
  EXPECT_EQ(SimpleEncryption::Encrypt("09121234567"), "AAgDAQUHBQMND1Y=");
}

TEST(SimpleEncryption, TextThatIsNotProtectedGivesNothing) {
  engine::Runtime rt;
  EXPECT_FALSE(SimpleEncryption::Decrypt("not base64!"));
  EXPECT_FALSE(SimpleEncryption::Decrypt("U1ZDRFRKHlBQQBo"));  // padding missing
  // Valid Base64 whose byte, once the key is taken off, is 0xFF: not UTF-8.
  EXPECT_FALSE(SimpleEncryption::Decrypt("nA=="));
}
