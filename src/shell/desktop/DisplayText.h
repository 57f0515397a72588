#pragma once
// How typed text is shown: Persian and Arabic typed into an input field arrive in logical order
// as separate letters; a field shows them joined and right to left, while its text stays logical.
// Labels are drawn exactly as stored (their Persian is stored already in display form).

#include <string>

namespace shell {

class DisplayText {
 public:
  /// True when the first letter with a direction reads right to left (Hebrew, Arabic script).
  static bool IsRightToLeft(const std::string& utf8);
  /// Logical text in display form: Arabic letters joined (presentation forms) and every
  /// right-to-left run reversed; text without right-to-left letters comes back unchanged.
  static std::string ForDisplay(const std::string& utf8);
  /// One bullet per character, for password fields.
  static std::string Mask(const std::string& utf8);
};

}  // namespace shell
