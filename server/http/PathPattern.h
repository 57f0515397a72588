#pragma once
// A route's path: literal text with placeholders that each match one path segment and are
// captured in order:
//   {name}     1 to 64 of A-Z a-z 0-9 _
//   {digits}   1 to 10 of 0-9
//   {segment}  1 or more of anything but "/"
// A path matches only as a whole; "/v1/shop/orders/{digits}" takes "/v1/shop/orders/42" and not
// "/v1/shop/orders/42/complete".

#include <string>
#include <string_view>
#include <vector>

namespace server {

class PathPattern {
 public:
  /// Throws std::invalid_argument for an unknown or unclosed placeholder.
  explicit PathPattern(std::string_view pattern);

  /// True when `path` matches; its placeholders' texts then replace `captures`.
  bool Match(std::string_view path, std::vector<std::string>& captures) const;
  /// The pattern as written ("/v1/shop/orders/{digits}"): a route's name in the metrics.
  const std::string& text() const { return text_; }

 private:
  enum class Kind { Literal, Name, Digits, Segment };
  struct Part {
    Kind kind;
    std::string text;  // Literal only
  };
  static bool Allows(Kind kind, char c);
  static size_t MaxLength(Kind kind);

  std::vector<Part> parts_;
  std::string text_;
};

}  // namespace server
