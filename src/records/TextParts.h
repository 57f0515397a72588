#pragma once
// Splitting the texts that records and links carry ("model/sector/1/time", "a=1&b=2").

#include <string>
#include <vector>

namespace records {

/// The parts of text between every separator, empty parts included: "a//b" gives a, "", b.
inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace records
