/*
 * Splits a route's pattern once into literal and placeholder parts, then walks those parts over
 * each path from left to right, every part taking its text off the front of what is left. There is
 * no backtracking: the first part that does not fit ends the match.
 */
#include "PathPattern.h"

#include <stdexcept>

namespace server {

PathPattern::PathPattern(std::string_view pattern) : text_(pattern) {
  // "/v1/shop/orders/{digits}" becomes the literal "/v1/shop/orders/" and a Digits part.
  while (!pattern.empty()) {
    size_t open = pattern.find('{');
    if (open != 0) {
      parts_.push_back({Kind::Literal, std::string(pattern.substr(0, open))});
      if (open == std::string_view::npos) break;
      pattern.remove_prefix(open);
    }
    size_t close = pattern.find('}');
    if (close == std::string_view::npos)
      throw std::invalid_argument("unclosed placeholder in a route");
    std::string_view name = pattern.substr(1, close - 1);
    Kind kind =
        name == "name"     ? Kind::Name
        : name == "digits" ? Kind::Digits
        : name == "segment"
            ? Kind::Segment
            : throw std::invalid_argument("unknown placeholder {" + std::string(name) + "}");
    parts_.push_back({kind, {}});
    pattern.remove_prefix(close + 1);
  }
}

bool PathPattern::Allows(Kind kind, char c) {
  const bool digit = c >= '0' && c <= '9';
  switch (kind) {
    case Kind::Digits:
      return digit;
    case Kind::Name:
      return digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    default:
      return c != '/';
  }
}

size_t PathPattern::MaxLength(Kind kind) {
  return kind == Kind::Name ? 64 : kind == Kind::Digits ? 10 : std::string_view::npos;
}

bool PathPattern::Match(std::string_view path, std::vector<std::string>& captures) const {
  std::vector<std::string> found;
  for (const Part& part : parts_) {
    if (part.kind == Kind::Literal) {
      // On a path shorter than the literal, substr yields just what is left, which compares
      // unequal, so remove_prefix never runs past the end.
      if (path.substr(0, part.text.size()) != part.text) return false;
      path.remove_prefix(part.text.size());
      continue;
    }
    // No placeholder takes a "/", so the longest run is the only one the next literal can follow.
    size_t n = 0;
    while (n < path.size() && Allows(part.kind, path[n])) ++n;
    // An over-long run is refused, not cut: 11 digits fail {digits}.
    if (n == 0 || n > MaxLength(part.kind)) return false;
    found.emplace_back(path.substr(0, n));
    path.remove_prefix(n);
  }
  if (!path.empty()) return false;
  // Assigned at the very end, so a failed match leaves the caller's captures as they were.
  captures = std::move(found);
  return true;
}

}  // namespace server
