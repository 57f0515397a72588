/*
 * Turns text into a storable form and back. XOR undoes itself, so the same Xor serves both
 * directions, and both need the same key, which is fetched from the settings on each call.
 */
#include "accounts/SimpleEncryption.h"

#include "platform/Base64.h"
#include "platform/Settings.h"
#include "platform/text/UnicodeText.h"

namespace accounts {

std::string SimpleEncryption::key() {
  return platform::AppSettings().Get("credential_key");
}

std::string SimpleEncryption::Xor(std::string bytes) {
  const std::string k = key();
  if (k.empty()) return bytes;
  // With a three-byte key, byte 4 uses k[1], as 4 % 3 is 1.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(bytes[i] ^ k[i % k.size()]);
  return bytes;
}

std::string SimpleEncryption::Encrypt(const std::string& text) {
  if (text.empty()) return text;
  return platform::Base64::Encode(Xor(text));
}

std::optional<std::string> SimpleEncryption::Decrypt(const std::string& encryptedText) {
  if (encryptedText.empty()) return encryptedText;
  std::optional<std::string> bytes = platform::Base64::Decode(encryptedText);
  if (!bytes) return std::nullopt;
  std::string text = Xor(std::move(*bytes));
  // Valid Base64 may still hold bytes that are not text once the XOR is undone.
  if (!platform::UnicodeText::IsValidUtf8(text)) return std::nullopt;
  return text;
}

}  // namespace accounts
