#pragma once
// The protected form of the saved credentials: the UTF-8 bytes of a text XORed with the credential
// key (repeated), then Base64. It keeps the values from being read at a glance in the preferences
// file; it is not encryption, and the file itself stays readable by its owner only.

#include <optional>
#include <string>

namespace accounts {

class SimpleEncryption {
 public:
  /// The credential key: the setting credential_key of the live runtime (19 ASCII characters).
  static std::string key();
  /// The protected form of the text; an empty text stays empty.
  static std::string Encrypt(const std::string& text);
  /// The text back from its protected form; an empty text stays empty. Nothing when the text is
  /// not protected text: not padded Base64, or not UTF-8 once the key is taken off.
  static std::optional<std::string> Decrypt(const std::string& encryptedText);

 private:
  /// XORs byte i with key byte (i mod key length); an empty key leaves the bytes as they are.
  static std::string Xor(std::string bytes);
};

}  // namespace accounts
