/*
 * Parses a "name:points" text into a slot, reporting why a text is refused. For " Ann : 12 " the
 * name is "Ann" and points is 12.
 */
#include "engagement/BoardSlot.h"

#include <charconv>

namespace engagement {
namespace {

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

BoardSlot::Reading BoardSlot::Read(const std::string& text, BoardSlot& out) {
  std::size_t colon = text.find(':');
  // A second colon is refused like a missing one, so a name cannot contain a colon.
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
    return Reading::NoColon;
  std::string name = Trim(text.substr(0, colon));
  std::string digits = Trim(text.substr(colon + 1));
  int32_t value = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number has to use up all the digits text: "12x" stops at the x and is refused, as are an
  // empty text and a value outside int32_t.
  if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size())
    return Reading::NotANumber;
  // Written only after all checks, so a refused text leaves `out` unchanged. An empty name is
  // accepted.
  out.name = std::move(name);
  out.points = value;
  return Reading::Ok;
}

}  // namespace engagement
