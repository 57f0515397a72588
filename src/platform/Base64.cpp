/*
 * Wraps OpenSSL's block coder, adding the strict checks and the length correction that its decoder
 * leaves to the caller.
 */
#include "platform/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace platform::Base64 {
namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string Encode(std::string_view bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8. The
  // coder also writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Decode(std::string_view text) {
  // EVP_DecodeBlock skips blanks and does not report padding, so the shape is checked here.
  if (text.size() % 4 != 0) return std::nullopt;
  // At most two "=" count as padding; a third one fails the alphabet test below.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), InAlphabet))
    return std::nullopt;
  if (text.empty()) return std::string();
  std::string out(3 * text.size() / 4, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // The decoder counts padding as zero bytes: "TQ==" yields 3, and taking off 2 leaves the single
  // byte "M".
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

}  // namespace platform::Base64
