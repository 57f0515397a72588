#pragma once
// The system clipboard. The desktop window installs the real one (SDL's); without a window, text
// is kept inside the process so copying still works and can be read back.

#include <functional>
#include <string>

namespace platform::Clipboard {

/// Puts the text on the clipboard.
void SetText(const std::string& text);
/// The clipboard's text ("" when it holds none).
std::string GetText();

/// Routes the two calls to a system clipboard; empty functions restore the in-process one.
void Install(std::function<void(const std::string&)> set, std::function<std::string()> get);

}  // namespace platform::Clipboard
