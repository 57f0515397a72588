#pragma once
// Percent-encoding of a URL query value (libcurl's escaping: every byte but letters, digits and
// "-._~" is written %XX, UTF-8 byte by byte).

#include <string>

namespace platform {
std::string EscapeQueryValue(const std::string& value);
}  // namespace platform
