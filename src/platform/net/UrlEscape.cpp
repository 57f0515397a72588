/*
 * Escapes through libcurl and copies the result before freeing libcurl's buffer; a failed escape
 * gives "".
 */
#include "platform/net/UrlEscape.h"

#include <curl/curl.h>

namespace platform {

std::string EscapeQueryValue(const std::string& value) {
  char* escaped = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

}  // namespace platform
